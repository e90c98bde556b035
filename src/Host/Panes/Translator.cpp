/*
 * Looks texts up in the string tables and fits them to Qt, converting to the tables' wide strings
 * and back.
 */
#include "Panes/Translator.h"

#include "Panes/Strings.h"
#include "Resources/StringTable.h"

namespace zoQ {

QString tr(const char* key, const char* /*context*/)
{
    return tr(QString::fromUtf8(key));
}

QString tr(const QString& key)
{
    return asQString(zoRES::tr(asIString(key)));
}

// Drops the marks first, then the ellipsis, then outer spaces: "&Save && Close..." becomes "Save &
// Close". A lone "&" at the very end marks nothing and stays.
QString titleOf(const QString& menuText)
{
    QString title;
    for (int i = 0; i < menuText.size(); ++i) {
        // "&&" stands for one "&"; a single one marks the next letter.
        if (menuText[i] == '&' && i + 1 < menuText.size())
            ++i;
        title += menuText[i];
    }
    for (const QString& ellipsis : {QString(QChar(0x2026)), QString("...")}) {
        if (title.endsWith(ellipsis))
            title.chop(ellipsis.size());
    }
    return title.trimmed();
}

QString Translator::translate(const char* /*context*/, const char* sourceText,
                              const char* /*disambiguation*/, int /*n*/) const
{
    if (!sourceText || !*sourceText)
        return {};
    const QString key = QString::fromUtf8(sourceText);
    const QString text = zoQ::tr(key);
    // An unchanged key means that nothing was found, and the null string tells Qt so.
    return text == key ? QString() : text;
}

} // namespace zoQ
