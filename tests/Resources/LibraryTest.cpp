/*
 * Checks how Lua descriptions become resource libraries and how names are resolved through them. A
 * test writes a description into the temporary directory, has the fixture's loader parse it, and
 * then asks the loader for tool bars, image keys, cursors or file names. Parsing also registers
 * the library with the loader, which is why lookups work afterwards and why a second description
 * of the same name is merged. Other tests cover faulty scripts, writing a library back out, and
 * the resources that come with the build.
 */
#include "Resources/Lua/LibraryFile.h"
#include "ResourcesFixture.h"

using namespace zoRES;
using testing::ElementsAre;
using testing::Key;

namespace {

// Several tests share this text and count on its oddities: an image library with an empty name,
// two "normal" items in one set, a spacing of 2.9, a priority given as a string, points with one
// coordinate, and a cursor whose image does not exist. Changing one of them alters what those
// tests prove.
constexpr char kDescription[] = R"(
ResourceLibrary
{
    name = "UI",
    type = "resource",
    ImageLibrary{ name="", Image{ name="open", file="open.png", thumbnail="small.png" },
                           Image{ name="lit", file="lit.png" } },
    ImageLibrary{ name="icons", Image{ name="hand", file="hand.png" } },
    ImageSet{ name="button", ImageItem{ name="open", type="normal" },
              ImageItem{ name="lit", type="hover" }, ImageItem{ name="lit", type="normal" } },
    CursorLibrary{ name="pointers", imageLib="icons",
                   Cursor{ name="grab", image="hand", hotspot={ 4, 2 } },
                   Cursor{ name="lost", image="none", hotspot={ 9 } } },
    ToolBar
    {
        name = "main", orientation = "vertical", spacing = 2.9, position = { 5 }, imageLib = "icons",
        ToolBarItem{ name="open", cmd="zo.open", imageSet="button", priority="3" },
        ToolBarPulloutItem{ name="more", radioMode=true, affordanceOffset={ 1, 2 },
                            ToolBarItem{ name="save", imageSet=ImageSet{ name="inline" } } },
    },
})";

class Libraries : public ResourcesFixture {
protected:
    // Overwrites the same file on each call and returns what the loader built, which is null when
    // the script yields no library.
    hy::Reference<Library> parse(const std::string& text)
    {
        return loader.parseLuaFile(root.write("description.lua", text));
    }

    // Builds the expected key straight from a file name. This works because file keys compare by
    // name, whether or not the file exists.
    ImageKey fileKey(const std::string& name) const
    {
        return loader.createImageKey(hyOS::Filename(root / name), 0);
    }
};

} // namespace

TEST_F(Libraries, AToolBarIsBuiltAsDescribed)
{
    ASSERT_TRUE(parse(kDescription));
    const auto toolBar = loader.getToolBar("UI/main");
    ASSERT_TRUE(toolBar);
    EXPECT_EQ(toolBar->orientation(), ToolBar::Orientation::Vertical);
    // The description names no coordinate system, so this is the default.
    EXPECT_EQ(toolBar->coordinateSystem(), ToolBar::CoordinateSystem::BottomLeft);
    // 2.9 is cut to 2, not rounded to 3, and in the position { 5 } the missing y counts as 0.
    EXPECT_EQ(toolBar->spacing(), 2);
    EXPECT_EQ(toolBar->position(), hyLinear::Point2(5, 0));
    ASSERT_EQ(toolBar->items().size(), 2u);

    const auto open = hy::dynamicCast<ToolBarItem>(toolBar->items()[0]);
    EXPECT_EQ(open->cmd(), "zo.open");
    EXPECT_EQ(open->priority(), 3);
    // An item may name a set of its library, as here, or carry a set of its own, like "inline"
    // below.
    EXPECT_EQ(open->imageSet(), loader.getImageSet("UI", "button"));

    const auto more = hy::dynamicCast<ToolBarPulloutItem>(toolBar->items()[1]);
    EXPECT_TRUE(more->radioMode());
    EXPECT_EQ(more->affordanceOffset().y, 2);
    EXPECT_EQ(more->items().at(0)->imageSet()->name(), "inline");
}

TEST_F(Libraries, EveryFormOfNameLeadsToItsFile)
{
    ASSERT_TRUE(parse(kDescription));
    const ImageKey open = fileKey("installed/UI/open.png");
    // With two parts the image is sought in the library with the empty name, which the doubled
    // slash of the next form spells out.
    EXPECT_EQ(loader.createImageKey("UI/open", 0), open);
    EXPECT_EQ(loader.createImageKey("UI//open", 0), open);
    // Both "open" and "lit" are listed as "normal", and the one listed first is taken.
    EXPECT_EQ(loader.createImageKey("UI/button", "normal", 0), open);
    EXPECT_EQ(loader.createImageKey("UI", "", loader.getImageSet("UI", "button"), "hover", 0),
              fileKey("installed/UI/lit.png"));
    // The image library's name is not part of the path: "icons" holds hand.png, yet the file lies
    // directly in installed/UI.
    EXPECT_EQ(loader.createImageKey("UI", "icons", "hand", 0), fileKey("installed/UI/hand.png"));
    EXPECT_EQ(loader.createThumbnailImageKey("UI/open"), fileKey("installed/UI/small.png"));
    EXPECT_EQ(
        loader.getImageResourceName("UI", loader.getImageFromImageResourceName("UI/icons/hand")),
        "UI/icons/hand");

    // These fail in turn because no image is named, "hand" is only in "icons", "open" is not in
    // "icons", there are too many parts, and the library is unknown.
    for (const char* name : {"UI", "UI/hand", "UI/icons/open", "UI/a/b/c", "Other/open"})
        EXPECT_FALSE(loader.createImageKey(name, 0)) << name;
    EXPECT_FALSE(loader.createImageKey("UI/button", "pressed", 0));
    EXPECT_FALSE(loader.createThumbnailImageKey("UI/lit"));
    // The library is found from the first part of the name even though the tool bar is not in it.
    EXPECT_TRUE(loader.getToolBarLibrary("UI/missing") && !loader.getToolBar("UI/missing"));
}

TEST_F(Libraries, ACursorNeedsItsImage)
{
    ASSERT_TRUE(parse(kDescription));
    root.write("installed/UI/hand.png", png(6, 6));
    hy::Reference<hyImage::Image> image;
    hyLinear::Point2 hotspot;
    loader.loadCursorData("UI/pointers/grab", image, hotspot);
    // "lost" names an image that does not exist, so both outputs must keep what "grab" put there.
    // Otherwise the hotspot would have become (9, 0).
    loader.loadCursorData("UI/pointers/lost", image, hotspot);
    EXPECT_EQ(bytesOf(image), bytesOf(filledImage(6, 6)));
    EXPECT_EQ(hotspot, hyLinear::Point2(4, 2));
}

TEST_F(Libraries, AnImageIsSoughtInItsLibraryThenInTheLocaleThenInEnglish)
{
    parse(R"(ResourceLibrary{ name="Mine", type="appSupport",
                              ImageLibrary{ Image{ name="a", file="a.png" } } })");
    // The type "appSupport" places the library under the user directory. Without a locale, that
    // path is returned although no such file exists.
    EXPECT_EQ(loader.getImageFilename("Mine/a"), path("user/Mine/a.png"));

    // The locale needs a readable string table before it can be loaded. The text printed while
    // loading is captured and dropped.
    for (const std::string locale : {"en_US", "de_DE"})
        root.write("installed/i18n/" + locale + "/StringTables/a.arb", R"({"A": "a"})");
    printedBy([&] { loader.loadStringTable(L"de_DE"); });
    // No a.png exists yet, so the last place in the search, English, is returned without the file
    // being there.
    EXPECT_EQ(loader.getImageFilename("Mine/a"), path("installed/i18n/en_US/Mine/a.png"));
    // The files stay once written, so the order matters: the locale's file must be tried before
    // the library's own, which then wins over it. Empty files are enough, since only their
    // existence counts.
    for (const char* better : {"installed/i18n/de_DE/Mine/a.png", "user/Mine/a.png"}) {
        root.write(better, "");
        EXPECT_EQ(loader.getImageFilename("Mine/a"), path(better));
    }
}

TEST_F(Libraries, WhatIsRegisteredWinsAMerge)
{
    const auto registered = parse(kDescription);
    const auto later = parse(R"(ResourceLibrary{ name="UI",
        ImageLibrary{ Image{ name="open", file="other.png" }, Image{ name="new", file="new.png" } },
        ImageSet{ name="button", ImageItem{ name="new", type="pressed" } },
        ToolBar{ name="main" }, ToolBar{ name="second" } })");
    // Merging takes the image libraries and tool bars out of the later library, including entries
    // that lost to a registered one of the same name.
    EXPECT_TRUE(later->imageLibraries().empty() && later->toolBars().empty());
    // Merging a library into itself must leave it whole, since the steps that empty the source
    // would otherwise empty the registered library. The checks below run after this call.
    loader.mergeLibrary(registered);

    EXPECT_EQ(loader.getLibrary("UI"), registered);
    EXPECT_EQ(loader.getImageFilename("UI/open"), path("installed/UI/open.png"));
    EXPECT_EQ(loader.createImageKey("UI/button", "pressed", 0), fileKey("installed/UI/new.png"));
    // Sets of the same name are joined: three items from the first description and one from the
    // second.
    EXPECT_EQ(loader.getImageSet("UI", "button")->imageItems().size(), 4u);
    EXPECT_EQ(loader.getToolBar("UI/main")->items().size(), 2u);
    EXPECT_TRUE(loader.getToolBar("UI/second"));

    // Removal goes by name. The object passed here is not the registered one, yet "UI" is gone
    // afterwards.
    loader.removeLibrary(later);
    EXPECT_FALSE(loader.getLibrary("UI"));
}

TEST_F(Libraries, ElementsOfTheWrongTypeAreSkipped)
{
    // Calls the create functions directly to mix types freely: a number among the image libraries,
    // a string and an image item among the images, an image in the image set and another in the
    // tool bar. Each is dropped, and the fitting elements beside it are kept.
    const auto library = parse(R"(
        local image = createImage({ Image="a" }, "a.png")
        local item = createImageItem({ ImageItem="a" }, "normal")
        createResourceLibrary({ ResourceLibrary="Raw" }, "resource", { image },
            { 7, createImageLibrary({}, { "text", image, item }) },
            { createImageSet({ ImageSet="set" }, { image, item }) },
            { createToolBar({ ToolBar="bar" }, {}, { image }) }))");
    ASSERT_TRUE(library);
    EXPECT_THAT(library->imageLibraries().at("")->images(), ElementsAre(Key("a")));
    EXPECT_EQ(library->imageSets().at("set")->imageItems().size(), 1u);
    EXPECT_TRUE(library->cursorLibraries().empty() &&
                library->toolBars().at("bar")->items().empty());
}

TEST_F(Libraries, AnErrorIsPrintedAndWhatCameBeforeItStays)
{
    // The flag says whether a library still comes back. In the last case "A" is complete before
    // the error is raised, so it is returned, and the error value is a table and not a string.
    const std::pair<std::string, bool> cases[] = {
        {"ResourceLibrary{", false},
        {"createImage('no table')", false},
        {"createCursor({}, 'image', 5)", false},
        {"ResourceLibrary{ ToolBar{ ToolBarItem{ imageSet='none' } } }", false},
        {"ResourceLibrary{ name='A' } error({})", true},
    };
    for (const auto& each : cases) {
        EXPECT_THAT(printedBy([&] { EXPECT_EQ(bool(parse(each.first)), each.second); }),
                    testing::StartsWith("Lua parse failed: "))
            << each.first;
    }
    // A missing file gives null and prints nothing, unlike a script that fails.
    EXPECT_EQ(printedBy([&] { EXPECT_FALSE(loader.parseLuaFile(root / "missing.lua")); }), "");
}

TEST_F(Libraries, AWrittenDescriptionIsTheOneThatWasRead)
{
    // The names contain quotes, backslashes and a line break. Written without escapes, the first
    // quote would end the string and leave the rest to be read as Lua. The comparison is exact, so
    // the line of four spaces belongs to the format.
    const std::string text =
        "ResourceLibrary\n"
        "{\n"
        "    name = \"A\\\"), os.exit(1), (\\\"\",\n"
        "    type = \"appSupport\",\n"
        "    \n"
        "    ImageLibrary\n"
        "    {\n"
        "        name = \"two\\nlines\",\n"
        "        Image{ name=\"\\\"a\", file=\"C:\\\\a\", thumbnail=\"t.png\" },\n"
        "        Image{ name=\"b\", file=\"b.png\" },\n"
        "    },\n"
        "}\n";
    const auto library = parse(text);
    ASSERT_TRUE(outputLuaFile(root / "out.lua", library));
    EXPECT_EQ(root.read("out.lua"), text);
    // On Linux, writing to this device fails for lack of space. So short a text may not leave the
    // buffer until it is flushed, so the result has to take that step into account.
    EXPECT_FALSE(outputLuaFile("/dev/full", library));
}

TEST_F(Libraries, TheInstallationHoldsWhatTheSceneViewDraws)
{
    // Uses the build's real resources, so this test depends on them having been built. The DMG
    // names are resolved through the parsed library and the Veldt names through the added catalog,
    // where they keep their extension.
    std::filesystem::copy(built("Resources/DMG"), root / "installed/DMG");
    std::filesystem::copy(built("Resources/Veldt.kres"), root / "installed/Veldt.kres");
    ASSERT_TRUE(loader.parseLuaFile(root / "installed/DMG/DMG.lua"));
    loader.addCatalog("Veldt");

    for (const char* name :
         {"DMG//ModelingPlane", "DMG/AxisSnapResult", "DMG/CenterSnapCandidate",
          "DMG/CenterSnapResult", "DMG/PointSnapResult", "DMG/SurfaceSnapResult",
          "Veldt/SphereMap.png", "Veldt/VertexHighlight.png", "Veldt/ErrorHighlight.png"}) {
        const auto image = imageOf(loader.createImageKey(name, 0));
        ASSERT_TRUE(image) << name;
        EXPECT_EQ(image->pixelType(), hyImage::PixelType::Byte4) << name;
        EXPECT_GE(std::min(image->width(), image->height()), 16) << name;
    }
}
