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

QString Translator::translate(const char* /*context*/, const char* sourceText,
                              const char* /*disambiguation*/, int /*n*/) const
{
    if (!sourceText || !*sourceText)
        return {};
    const QString key = QString::fromUtf8(sourceText);
    const QString text = zoQ::tr(key);
    return text == key ? QString() : text;
}

} // namespace zoQ
