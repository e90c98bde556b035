// The shell's small conversions: addresses, language names, dropped files and open requests.

#include "Layerdesk/Shell/Drop.h"
#include "Layerdesk/Shell/Globals.h"
#include "Layerdesk/Shell/Languages.h"
#include "Layerdesk/Shell/SystemOpen.h"
#include "Trellis/PropertyList/Value.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using testing::ElementsAre;

// Turns the word list built from an address into plain strings, so that a matcher can compare the
// words in order.
std::vector<std::string> wordsOf(const QUrl& address)
{
    const zoPLST::ConstValue words(zoQ::commandLineOf(address));
    std::vector<std::string> texts;
    for (size_t i = 0; i < words.size(); ++i)
        texts.push_back(words[i].asString());
    return texts;
}

TEST(ShellTexts, PrintQueueAddressEncodesThePrinterId)
{
    EXPECT_EQ(zoQ::printQueueAddress("https://cloud.example", "p-1"),
              "https://cloud.example/console/#/printers/status/p-1");
    // An id cannot reach another page or carry a query.
    EXPECT_EQ(zoQ::printQueueAddress("https://cloud.example", "../admin?x=1&y#z"),
              "https://cloud.example/console/#/printers/status/..%2Fadmin%3Fx%3D1%26y%23z");
    // Without a server there is nothing to open.
    EXPECT_EQ(zoQ::printQueueAddress("", "p-1"), "");
}

TEST(ShellTexts, HelpAddressesByLanguage)
{
    // The variable supplies the base address that helpURL extends, so it has to be set before the
    // first call.
    qputenv("LAYERDESK_HELP_HOST", "https://help.example");
    EXPECT_EQ(zoQ::helpURL("en_US"), "https://help.example/layerdesk-help");
    EXPECT_EQ(zoQ::helpURL("fr_FR"), "https://help.example/layerdesk-help-fra");
    // A bare language without a region is accepted too.
    EXPECT_EQ(zoQ::helpURL("zh"), "https://help.example/layerdesk-help-chs");
    // A code outside the table gives the base alone, not the code glued on.
    EXPECT_EQ(zoQ::helpURL("DE"), "https://help.example/layerdesk-help");
    EXPECT_EQ(zoQ::helpURL("pt_BR"), "https://help.example/layerdesk-help");
    // The base is empty as soon as the variable is gone, although earlier calls saw a value: it is
    // read afresh and not kept from the first use.
    qunsetenv("LAYERDESK_HELP_HOST");
    EXPECT_EQ(zoQ::helpBaseAddress(), "");
}

TEST(ShellTexts, LanguageNames)
{
    EXPECT_EQ(zoQ::languageCodeToString("de_DE"), "Deutsch");
    EXPECT_EQ(zoQ::languageCodeToString("de"), "Deutsch");
    EXPECT_EQ(zoQ::languageCodeToString("zh_CN"), QString::fromUtf8("简体中文"));
    EXPECT_EQ(zoQ::languageCodeToString("nb_NO"), "Norge");
    // An unknown code gives an empty text, not the code itself, so a caller can tell that there is
    // no name to show.
    EXPECT_EQ(zoQ::languageCodeToString("pt_BR"), "");
}

TEST(ShellTexts, DroppedMeshesComeByKindThenInDropOrder)
{
    QTemporaryDir folder;
    QStringList paths;
    for (const char* name :
         {"b.obj", "a.stl", "c.STL", "d.3mf", "e.3ld", "f.3LD", "gxstl", "h.txt"}) {
        // Opening for writing creates an empty file. That is enough here, because the sorting goes
        // by name and existence and not by content.
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        paths << file.fileName();
    }
    // Neither a path that does not exist nor a folder may turn up in the result, even though the
    // first one ends in a mesh extension.
    paths << folder.filePath("missing.stl") << folder.path();
    // The kinds come in the order STL, OBJ, 3MF, so "b.obj" lands behind three STL files although
    // it was dropped first. "h.txt" ends up in neither list.
    const zoQ::DroppedFiles dropped = zoQ::sortDroppedFiles(paths);
    const auto names = [&](const QStringList& list) {
        std::vector<std::string> found;
        for (const QString& path : list)
            found.push_back(path.section('/', -1).toStdString());
        return found;
    };
    // The "." before an extension stands for any character, so "gxstl" is an STL mesh.
    EXPECT_THAT(names(dropped.meshes), ElementsAre("a.stl", "c.STL", "gxstl", "b.obj", "d.3mf"));
    EXPECT_THAT(names(dropped.documents), ElementsAre("e.3ld", "f.3LD"));
}

TEST(ShellTexts, OpenRequestsBecomeWords)
{
    EXPECT_THAT(wordsOf(QUrl::fromLocalFile("/tmp/a.stl")),
                ElementsAre("Application", "-import", "/tmp/a.stl"));
    // Split at "///", "&" and "=" only; further pieces of an item are dropped.
    EXPECT_THAT(wordsOf(QUrl("layerdesk:///open?file=a&mode&k=v=w")),
                ElementsAre("Application", "open?file", "a", "mode", "k", "v"));
    // With only two slashes there is no "///" to split at, so nothing follows the leading program
    // word.
    EXPECT_THAT(wordsOf(QUrl("layerdesk://host/open")), ElementsAre("Application"));
}

TEST(ShellTexts, ElisionKeepsNarrowTexts)
{
    // QApplication keeps a reference to argc and uses argv for its whole life, so both are locals
    // declared before it. The application must exist before text can be measured with a font.
    int argc = 1;
    char name[] = "LayerdeskTests";
    char* argv[] = {name, nullptr};
    const QApplication application(argc, argv);
    EXPECT_EQ(zoQ::elidedText("short", 1000, "DejaVu Sans", 12.9), "short");
    const QString shortened =
        zoQ::elidedText("a rather long name for a mesh on the plate", 60, "DejaVu Sans", 12.9);
    // The full text has 42 characters. Only a loose bound is checked, since the exact cut depends
    // on the glyph widths of the font found.
    EXPECT_LT(shortened.size(), 20);
    EXPECT_TRUE(shortened.endsWith(QChar(0x2026)));
}

} // namespace
