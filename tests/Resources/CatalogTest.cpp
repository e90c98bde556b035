/*
 * Writes catalog files, whole, cut and faulty, and checks what a Catalog and the loader make of
 * them. The helpers below lay out such a file: eight bytes of header, a JSON index of nested
 * directories, then the data that the index's offsets count from. Later tests let the fixture pack
 * bitmaps and ask the loader for image keys, whose size depends on the screen's scale. Once a key
 * has been asked for, a new scale counts only after the loader is told of the change.
 */
#include "Resources/Messages.h"
#include "ResourcesFixture.h"

#include <cmath>

using namespace zoRES;
using Catalogs = ResourcesFixture;

namespace {

// The index's length is written lowest byte first: 300 gives 44, 1, 0. The fourth length byte is
// fixed at 0, so an index has to stay below 16 MB.
std::string catalogBytes(const std::string& index, const std::string& data)
{
    const size_t size = index.size();
    return std::string{'?', '?', '?', '?', char(size), char(size >> 8), char(size >> 16), 0} +
           index + data;
}

// Size and offset are passed as JSON text, so that a test can also write a negative number, a
// fraction or a quoted string.
std::string fileItem(const std::string& name, const std::string& size, const std::string& offset)
{
    return R"({"name":")" + name + R"(","type":"file","size":)" + size + R"(,"offset":)" + offset +
           "}";
}

std::string directoryItem(const std::string& name, const std::string& contents)
{
    return R"({"name":")" + name + R"(","type":"dir","contents":[)" + contents + "]}";
}

std::string contentsOf(hyOS::IOStream& stream)
{
    std::string bytes;
    EXPECT_FALSE(stream.readToEnd(bytes));
    return bytes;
}

} // namespace

TEST_F(Catalogs, AFileAssembledByHandIsRead)
{
    const std::string index = directoryItem(
        "Own name", directoryItem("a", directoryItem("b", fileItem("c.txt", "3", "2"))) + "," +
                        fileItem("top", "2.9", "0") + "," + fileItem("top", "1", "5"));
    root.write("installed/Hand.kres", catalogBytes(index, "ABCDEF"));
    Catalog catalog("Hand");

    EXPECT_EQ(catalog.name(), "Own name");
    // Three files but two paths: the first "top" keeps the name, and its size of 2.9 is cut to 2.
    // Numbers still count the second one, which is why stream 2 gives its "F".
    EXPECT_EQ(catalog.entries().size(), 2u);
    const auto nested = catalog.findEntry("a/b/c.txt");
    ASSERT_TRUE(nested);
    EXPECT_EQ(nested->dir(), "a/b");
    // An entry's offset counts from the start of the file: the header, the index, then the 2
    // written in the item.
    EXPECT_EQ(nested->offset(), 8 + index.size() + 2);
    EXPECT_EQ(contentsOf(catalog.openStream(nested)), "CDE");
    EXPECT_EQ(contentsOf(catalog.openStream(catalog.findEntry("top"))), "AB");
    EXPECT_EQ(contentsOf(catalog.openStream(2)), "F");
    EXPECT_EQ(catalog.openStream(0).write("x", 1, nullptr).message(),
              "Cannot write to catalog file!");

    char byte = 0;
    // One below and one above the numbers 0 to 2. A stream comes back all the same, and its first
    // read reports the end.
    for (const int absent : {-1, 3})
        EXPECT_EQ(catalog.openStream(absent).read(&byte, 1, nullptr).message(), "End of file");
    EXPECT_EQ(contentsOf(Catalog("Missing").openStream(nested)), "");
}

TEST_F(Catalogs, AnOutdatedEntryOrACutFileGivesNoBytes)
{
    const std::string three =
        fileItem("a", "1", "0") + "," + fileItem("b", "1", "1") + "," + fileItem("c", "1", "2");
    root.write("installed/Old.kres", catalogBytes(directoryItem("Old", three), "ABC"));
    Catalog catalog("Old");
    const auto outdated = catalog.findEntry("c");
    ASSERT_TRUE(outdated);

    // Where the outdated entry pointed, the new file still has bytes.
    root.write("installed/Old.kres",
               catalogBytes(directoryItem("Old", fileItem("a", "1", "0")), std::string(200, 'N')));
    catalog.reload();
    char byte = 0;
    EXPECT_EQ(catalog.openStream(outdated).read(&byte, 1, nullptr).message(), "End of file");

    std::vector<unsigned char> bytes;
    catalog.loadPNGData(0, bytes);
    EXPECT_EQ(bytes, std::vector<unsigned char>{'N'});
    // The catalog isn't reloaded, so it still lists the entry while the file has only four bytes.
    // The vector must be emptied, not left with the 'N' of the call before.
    root.write("installed/Old.kres", "????");
    catalog.loadPNGData(0, bytes);
    EXPECT_TRUE(bytes.empty());
}

TEST_F(Catalogs, AFaultyItemEndsTheWalkAndEarlierEntriesStay)
{
    std::string deep = fileItem("deep", "1", "0");
    // Each of these levels is well formed, but 80 of them are more than the walk accepts.
    for (int level = 0; level < 80; ++level)
        deep = directoryItem("d", deep);

    for (const std::string& faulty :
         {fileItem("x", "-1", "0"), fileItem("x", "1", "-1"), fileItem("x", "3", "2"),
          fileItem("x", "0", "1e30"), fileItem("x", "\"1\"", "0"), std::string("7"),
          std::string(R"({"name":"x","type":"dir"})"), deep}) {
        // The data has 4 bytes. "before" just fits, while 3 bytes from offset 2 would end at 5.
        // "after" is valid too and is missing only because the walk has stopped.
        const std::string items =
            fileItem("before", "4", "0") + "," + faulty + "," + fileItem("after", "1", "0");
        root.write("installed/Bad.kres", catalogBytes(directoryItem("Bad", items), "ABCD"));
        const Catalog catalog("Bad");
        EXPECT_THAT(catalog.entries(), testing::ElementsAre(testing::Key("before"))) << faulty;
    }
}

TEST_F(Catalogs, ACutFileIsAnEmptyCatalog)
{
    const std::string bytes = catalogBytes(directoryItem("Cut", fileItem("x", "1", "0")), "A");
    // Includes the file that lacks only its last byte: there the index is complete, but x would
    // reach beyond the data.
    for (size_t length = 0; length < bytes.size(); ++length) {
        root.write("installed/Cut.kres", bytes.substr(0, length));
        EXPECT_TRUE(Catalog("Cut").entries().empty()) << length;
    }
    // The length claims far more than the two bytes that follow it.
    root.write("installed/Cut.kres", "????\xff\xff\xff\xff{}");
    EXPECT_EQ(Catalog("Cut").name(), "");
}

TEST_F(Catalogs, TheUsersCopyWins)
{
    pack("Icons", {{"installed", ""}});
    // Both copies have the same file name, so only the name inside the index tells which was
    // loaded.
    root.write("user/Icons.kres", catalogBytes(directoryItem("Mine", ""), ""));
    EXPECT_EQ(printedBy([&] { loader.addCatalog("Icons"); }),
              "Using alternate resource catalog: Icons.kres\n");
    EXPECT_EQ(loader.findCatalog("Icons")->name(), "Mine");
}

TEST_F(Catalogs, BitmapsComeAtTheScreensScale)
{
    pack("Icons", {{"bitmaps/both.png", png(4, 4)},
                   {"bitmaps-2.0/both.png", png(9, 9)},
                   {"bitmaps-1.5/both.png", png(7, 7)},
                   {"bitmaps/plain.png", png(4, 4)}});
    loader.addCatalog("Icons");
    const auto widths = [&] {
        return std::pair(loader.createImageKey("Icons/both.png", 0)->xSize(),
                         loader.createImageKey("Icons/plain.png", 0)->xSize());
    };
    EXPECT_EQ(widths(), std::pair(4, 4));
    setScreenScale(2);
    EXPECT_EQ(widths(), std::pair(4, 4)) << "the scale is remembered until it is said to change";
    zoSupport::broadcast(zoSupport::DeviceCapabilitiesMsg());
    // The widths show the source: 9 comes from the folder for scale 2, while plain.png has no such
    // version and is enlarged from 4 to 8. At 1.5 the same rule gives 7 and 6.
    EXPECT_EQ(widths(), std::pair(9, 8));
    setScreenScale(1.5);
    loader.onDeviceCapabilitiesChanged();
    EXPECT_EQ(widths(), std::pair(7, 6));

    for (const char* name : {"Icons/none.png", "None/both.png", "Icons", "Icons/bitmaps/both.png"})
        EXPECT_FALSE(loader.createImageKey(name, 0)) << name;
}

TEST_F(Catalogs, AScaleNoScreenHasIsOne)
{
    pack("Icons", {{"bitmaps/plain.png", png(4, 4)}});
    loader.addCatalog("Icons");
    // Scales from 0.5 to 8 are used, both ends included, so 4 pixels become 2 or 32. Anything
    // else, NaN too, counts as 1.
    const std::pair<double, int> cases[] = {
        {1e5, 4}, {0, 4}, {-2, 4}, {0.49, 4}, {8.01, 4}, {std::nan(""), 4}, {0.5, 2}, {8, 32}};
    for (const auto& [scale, width] : cases) {
        setScreenScale(scale);
        loader.onDeviceCapabilitiesChanged();
        EXPECT_EQ(loader.createImageKey("Icons/plain.png", 0)->xSize(), width) << scale;
    }
}

TEST_F(Catalogs, EveryReloadRefreshesTheKeysThatAreHeld)
{
    int announcements = 0;
    broadcaster.getSignal<CatalogsReloadedMsg>({0, 0}).addCallback([&](auto&) { ++announcements; });
    setScreenScale(2);
    pack("Icons", {{"bitmaps/a.png", png(1, 1)}, {"bitmaps/b.png", png(1, 1)}});
    loader.addCatalog("Icons");
    const ImageKey plain = loader.findCatalog("Icons")->findBitmap("a.png", 1);
    const ImageKey enlarged = loader.createImageKey("Icons/a.png", 0);
    const ImageKey vanishing = loader.createImageKey("Icons/b.png", 0);
    // Each image is 1 pixel wide and shown at scale 2, so 2 + 2. Asking for the sizes before the
    // reload also means that the keys were in use when it comes.
    EXPECT_EQ(enlarged->xSize() + vanishing->xSize(), 4);

    // The second round shows that a key is still refreshed after it has been refreshed once. b.png
    // is no longer packed, so its key stays but has no image.
    for (const int width : {3, 5}) {
        pack("Icons", {{"bitmaps/a.png", png(width, 1)}});
        loader.reloadCatalogs();
        EXPECT_EQ(plain->xSize(), width);
        EXPECT_EQ(enlarged->xSize(), 2 * width);
        EXPECT_FALSE(imageOf(vanishing));
    }
    EXPECT_EQ(announcements, 2);
}
