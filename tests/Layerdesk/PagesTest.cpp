// Which translated page a dialog shows, by the user's language.

#include "Layerdesk/Dialogs/Pages.h"

#include "Keel/OS/AppMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class Pages : public testing::Test {
protected:
    void SetUp() override
    {
        // An installation whose own path holds a language's part, "de_".
        m_root = m_folder.filePath("apps/de_tools");
        for (const char* language : {"en_US", "de_DE", "fr_CA"}) {
            const QString folder = m_root + "/Resources/i18n/" + language;
            QDir().mkpath(folder);
            QFile page(folder + "/eula.html");
            ASSERT_TRUE(page.open(QIODevice::WriteOnly));
        }
        QDir().mkpath(m_root + "/Resources/i18n/it_IT"); // without the page
        m_previous = hyOS::AppMain::getInstance().getRuntimeDirectory();
        hyOS::AppMain::getInstance().setRuntimeDirectory(hyOS::Filename(m_root.toStdString()));
    }

    void TearDown() override
    {
        hyOS::AppMain::getInstance().setRuntimeDirectory(hyOS::Filename(m_previous));
    }

    QString page(const QString& language) const
    {
        const QString path = zoQ::findPageInAnyRegion(language, "eula.html").toLocalFile();
        return path.section('/', -2, -2);
    }

    QTemporaryDir m_folder;
    QString m_root;
    hyString::IString m_previous;
};

TEST_F(Pages, TheFolderOfTheLanguageIsFoundByItsOwnName)
{
    EXPECT_EQ(page("de_AT"), "de_DE");
    EXPECT_EQ(page("fr_FR"), "fr_CA");
    // The installation's path holds "de_", but no folder of a Japanese page does.
    EXPECT_EQ(page("ja_JP"), "en_US");
    EXPECT_EQ(page(""), "en_US");
    // A folder without the page falls back to the one that has it.
    EXPECT_EQ(page("it_IT"), "en_US");
    EXPECT_EQ(zoQ::findPage("de_DE", "eula.html").toLocalFile().section('/', -2, -2), "de_DE");
    EXPECT_EQ(zoQ::findPage("de_AT", "eula.html").toLocalFile().section('/', -2, -2), "en_US");
}

} // namespace
