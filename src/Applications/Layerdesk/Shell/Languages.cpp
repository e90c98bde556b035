/*
 * Looks up language names, help suffixes and standard texts in fixed tables. A language code is
 * cut at its first underscore and the part before it is the key, while the translator swaps known
 * source texts for string table keys before passing them to its base class. invokeHelp joins the
 * pieces: it takes the language from the main window and opens the address built for it.
 */
#include "Layerdesk/Shell/Languages.h"

#include "Layerdesk/Shell/MainWindow.h"

#include <QDesktopServices>
#include <QUrl>

#include <cstring>

namespace zoQ {
namespace {

struct Entry {
    const char* code;
    const char* text;
};

const Entry kLanguageNames[] = {
    {"VELDTQT_LANGUAGE_EN", "English"},    {"VELDTQT_LANGUAGE_DE", "Deutsch"},
    {"VELDTQT_LANGUAGE_DA", "Dansk"},      {"VELDTQT_LANGUAGE_ES", "Español"},
    {"VELDTQT_LANGUAGE_FI", "Suomi"},      {"VELDTQT_LANGUAGE_FR", "Français"},
    {"VELDTQT_LANGUAGE_IT", "Italian"},    {"VELDTQT_LANGUAGE_JA", "日本語"},
    {"VELDTQT_LANGUAGE_KO", "한국어"},     {"VELDTQT_LANGUAGE_NB", "Norge"},
    {"VELDTQT_LANGUAGE_NL", "Nederlands"}, {"VELDTQT_LANGUAGE_SV", "Svenska"},
    {"VELDTQT_LANGUAGE_ZH", "简体中文"},
};

const Entry kHelpSuffixes[] = {
    {"da", "-dan"}, {"de", "-deu"}, {"en", ""},     {"es", "-esp"}, {"fi", "-fin"},
    {"fr", "-fra"}, {"it", "-ita"}, {"ja", "-jpn"}, {"ko", "-kor"}, {"nb", "-nor"},
    {"nl", "-nld"}, {"sv", "-sve"}, {"zh", "-chs"},
};

// Here code holds the source text as Qt passes it and text the key that replaces it. The
// comparison is exact, so the "&" in "E&xit" has to stay.
const Entry kStandardTexts[] = {
    {"About Layerdesk", "VELDTQT_ABOUT_LAYERDESK"},
    {"Preferences", "VELDTQT_PREFERENCES"},
    {"E&xit", "VELDTQT_EXIT"},
    {"Save", "VELDTQT_SAVE"},
    {"Cancel", "VELDTQT_CANCEL"},
    {"Discard", "VELDTQT_DISCARD"},
    {"Don't Save", "VELDTQT_DISCARD"},
};

constexpr char kHelpPath[] = "/layerdesk-help";

} // namespace

QString languageCodeToString(const QString& code)
{
    // de_DE gives VELDTQT_LANGUAGE_DE. split() returns at least one part even for an empty code,
    // so first() is valid.
    const QString key = "VELDTQT_LANGUAGE_" + code.split('_').first().toUpper();
    for (const Entry& entry : kLanguageNames) {
        if (key == entry.code)
            return QString::fromUtf8(entry.text);
    }
    return {};
}

QString helpBaseAddress()
{
    const QString host = qEnvironmentVariable("LAYERDESK_HELP_HOST");
    return host.isEmpty() ? QString() : host + kHelpPath;
}

QString helpURL(const QString& code)
{
    // Unlike in languageCodeToString, case counts here: de_DE finds "de" and adds "-deu", while
    // DE_de finds nothing and gives the base address.
    const QString language = code.split('_').first();
    for (const Entry& entry : kHelpSuffixes) {
        if (language == entry.code)
            return helpBaseAddress() + entry.text;
    }
    return helpBaseAddress();
}

void invokeHelp(const std::string& /*helpContext*/)
{
    MainWindow* window = MainWindow::get();
    // The base address is tested, not the result of helpURL: without a host helpURL("de_DE") would
    // be "-deu", which is not empty.
    if (!window || helpBaseAddress().isEmpty())
        return;
    QDesktopServices::openUrl(QUrl(helpURL(window->veldtApp().language()), QUrl::TolerantMode));
}

QString VeldtTranslator::translate(const char* context, const char* sourceText,
                                   const char* disambiguation, int n) const
{
    const char* text = sourceText;
    for (const Entry& entry : kStandardTexts) {
        // strcmp must not be given null, hence the test of sourceText first. A text outside the
        // table goes on unchanged.
        if (sourceText && std::strcmp(sourceText, entry.code) == 0) {
            text = entry.text;
            break;
        }
    }
    return Translator::translate(context, text, disambiguation, n);
}

} // namespace zoQ
