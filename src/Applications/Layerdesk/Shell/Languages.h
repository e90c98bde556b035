// Language codes (de_DE) as the user reads them, and the address of the help pages in a language.
#pragma once

#include "Panes/Translator.h"

#include <QString>

namespace zoQ {

// The language's own name; empty for a language that is not offered.
QString languageCodeToString(const QString& code);

// The help site, from LAYERDESK_HELP_HOST (scheme and host), with the help path; empty when that
// is unset.
QString helpBaseAddress();
// The base address with the language's suffix. A language outside the table gives the base alone.
QString helpURL(const QString& code);
// Opens the help in the user's language, when the help site is set.
void invokeHelp(const std::string& helpContext);

// Maps the standard texts of Qt's buttons and menus to keys of the string table.
class VeldtTranslator : public Translator {
public:
    using Translator::Translator;
    QString translate(const char* context, const char* sourceText,
                      const char* disambiguation = nullptr, int n = -1) const override;
};

} // namespace zoQ
