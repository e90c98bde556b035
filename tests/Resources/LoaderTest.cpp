/*
 * Checks the loader itself: where it looks for resources, how its service starts, and how it picks
 * and reads string tables. The locale tests write small tables into the temporary installation,
 * load a locale, and then look at translated texts, resource paths and the captured output.
 * English serves as the fallback throughout, so most of them supply an en_US table as well.
 */
#include "Resources/Messages.h"
#include "ResourcesFixture.h"

using namespace zoRES;
using testing::HasSubstr;

namespace {

class Loading : public ResourcesFixture {
protected:
    void writeTable(const std::string& locale, const std::string& file, const std::string& json)
    {
        root.write("installed/i18n/" + locale + "/StringTables/" + file, json);
    }

    // Keeps what was printed in the member, replacing the text of the previous load, so a test can
    // examine the messages after the call.
    bool loadLocale(const std::wstring& locale)
    {
        bool loaded = false;
        printed = printedBy([&] { loaded = loader.loadStringTable(locale); });
        return loaded;
    }

    std::string printed;
};

} // namespace

TEST(Loader, WithoutAHostsChoiceTheResourcesLieInTheRuntimeDirectory)
{
    EXPECT_EQ(Loader(nullptr).getTutorialsResourcePath().getPath(),
              hyOS::AppMain::getInstance().getRuntimeDirectory() +
                  L"/Resources/media/Help/Tutorials");
}

TEST_F(Loading, TheServicePublishesThenCallsBackThenAnnounces)
{
    // The fixture has already started a service, so it must go before the start can be observed.
    // The fixture's loader reference stays bound to the old one and must not be used from here on.
    service.reset();
    EXPECT_EQ(zoSupport::ci().find<Loader>(), nullptr);

    std::string log;
    broadcaster.getSignal<ReadResourceFilesMsg>({4, 0}).addCallback([&](auto& message) {
        // Finding the catalog shows that the loader was already filled when the message went out.
        log += message.loader()->findCatalog("Support") ? "announced" : "too early";
    });
    service = zoSupport::addService<LoaderService>([&](Loader* created) {
        log += zoSupport::ci().find<Loader>() == created ? "published, " : "not published, ";
    });
    EXPECT_EQ(log, "published, announced");
}

TEST_F(Loading, AnUnreadableImageFileIsFoundButNull)
{
    root.write("installed/Tools/broken.png", "not an image");
    // Starts with an image so that the two outcomes can be told apart: a missing file returns
    // false and leaves it alone, while an unreadable one returns true and sets it to null.
    hy::Reference<hyImage::Image> image = filledImage(1, 1);
    EXPECT_FALSE(loader.toolImageResource(L"missing.png", image));
    EXPECT_TRUE(image);
    EXPECT_TRUE(loader.toolImageResource(L"broken.png", image));
    EXPECT_FALSE(image);

    EXPECT_THAT(loader.getToolImageResourcePath().getFileNames(),
                testing::ElementsAre(L"broken.png"));
    EXPECT_THAT(loader.getHUDResourcePath().getFileNames(), testing::IsEmpty());
}

TEST_F(Loading, AScaleThatMakesNoSenseIsOne)
{
    // Puts a function where setScreenScale would store a dictionary, so there is no factor to
    // read.
    registry.setKey("zo.NativeUI.deviceCapabilities",
                    zoRFL::Value::of(&database, std::function([] {})));
    EXPECT_EQ(loader.getScreenScale(), 1);
}

TEST_F(Loading, TextsFallBackToEnglishAndThenToTheKey)
{
    writeTable("en_US", "a.arb", R"({"OPEN": "Open", "SAVE": "Save", "QUIT": "Quit"})");
    // An empty text counts as missing, so SAVE comes from English. The "@OPEN" entry is an object,
    // yet it does not spoil the table.
    writeTable("fr_FR", "a.arb", R"({"OPEN": "Ouvrir…", "SAVE": "", "@OPEN": {"note": 1}})");
    // OPEN is already set by a.arb, and the first file wins, while HELP is added.
    writeTable("fr_FR", "b.arb", R"({"OPEN": "Later", "HELP": "Aide"})");
    writeTable("fr_FR", "notes.txt", "not a table");

    // There is no fr_CA directory, so fr_FR is taken for its language. The resource path further
    // down uses plain "fr".
    ASSERT_TRUE(loadLocale(L"fr_CA"));
    EXPECT_EQ(tr(L"OPEN"), L"Ouvrir\u2026");
    EXPECT_EQ(tr(L"HELP"), L"Aide");
    EXPECT_EQ(tr(L"SAVE") + tr(L"QUIT") + tr(L"NONE"), L"SaveQuitNONE");
    EXPECT_EQ(loader.getResourcePath(L"UI", true), path("installed/i18n/fr/UI"));

    // With this variable set, tr returns the key itself, even for a text that was loaded.
    const ScopedVariable showKeys("ZO_I18N_CODES", "1");
    EXPECT_EQ(tr(L"OPEN"), L"OPEN");
}

TEST_F(Loading, EnglishAsTheLocaleIsReadOnce)
{
    writeTable("en_US", "a.arb", R"({"OPEN": "Open"})");
    writeTable("en_US", "b.arb", R"({"SAVE": "Save"})");
    ASSERT_TRUE(loadLocale(L"en_US"));
    // Two files should give two messages. Reading English once as the locale and again as the
    // fallback would give four.
    size_t reads = 0;
    for (size_t at = printed.find("loading string table file"); at != std::string::npos;
         at = printed.find("loading string table file", at + 1))
        ++reads;
    EXPECT_EQ(reads, 2u) << printed;
    EXPECT_EQ(tr(L"OPEN") + tr(L"SAVE"), L"OpenSave");
    EXPECT_EQ(loader.getResourcePath(L"UI", true), path("installed/i18n/en_US/UI"));
}

TEST_F(Loading, OneBadFileFailsItsLocale)
{
    writeTable("en_US", "a.arb", R"({"OPEN": "Open"})");
    writeTable("de_DE", "a.arb", R"({"OPEN": "Offen"})");
    // Empty text, an unclosed object, an empty object, an array, and a value that is not text.
    // Each makes the whole locale fail, so the good "Offen" from a.arb is dropped too and the
    // English text is used.
    for (const char* bad : {"", "{", "{}", "[\"x\"]", R"({"COUNT": 3})"}) {
        writeTable("de_DE", "b.arb", bad);
        EXPECT_FALSE(loadLocale(L"de_DE")) << bad;
        EXPECT_THAT(printed, HasSubstr("failed to load string table file: " +
                                       root / "installed/i18n/de_DE/StringTables/b.arb\n"));
        EXPECT_EQ(tr(L"OPEN"), L"Open");
    }
    EXPECT_THAT(printed, HasSubstr("exception loading string table "));
}

TEST_F(Loading, ALanguageIsMatchedAgainstTheDirectorysOwnName)
{
    const TemporaryDirectory elsewhere;
    // The directory name "made_here" contains "de_", so a search through the whole path would
    // wrongly find German in it.
    elsewhere.write("made_here/Resources/i18n/fr_FR/StringTables/a.arb", R"({"OPEN": "Ouvrir"})");
    hyOS::AppMain::getInstance().setRuntimeDirectory(elsewhere / "made_here");
    Loader other(nullptr);
    // The loader took its directory when it was constructed, so the process-wide setting can be
    // put back before the tables are read.
    hyOS::AppMain::getInstance().setRuntimeDirectory({});

    printedBy([&] {
        // There is no English table here, and the load still succeeds.
        EXPECT_TRUE(other.loadStringTable(L"fr"));
        EXPECT_FALSE(other.loadStringTable(L"de"));
    });
}
