// Texts that the user sees come from the string tables by key. Qt's own texts pass through the
// Translator, so that an application can map them to keys too.
#pragma once

#include <QTranslator>

namespace zoQ {

// The text of a key in the loaded string table; a key without text comes back as it is. The
// context is kept for Qt's sake and does not change the lookup.
QString tr(const char* key, const char* context = nullptr);
QString tr(const QString& key);
// A menu entry's text as a window's title: without its mnemonic marks and its closing ellipsis.
QString titleOf(const QString& menuText);

class Translator : public QTranslator {
public:
    explicit Translator(QObject* parent) : QTranslator(parent) {}

    bool isEmpty() const override { return false; }
    // A text that is a key of the string table gives its text; any other is left to Qt (a null
    // string).
    QString translate(const char* context, const char* sourceText,
                      const char* disambiguation = nullptr, int n = -1) const override;
};

} // namespace zoQ
