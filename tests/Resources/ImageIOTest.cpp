/*
 * Takes pictures through PNG and JPEG, in memory and in files, and checks the directories that a
 * desktop's settings lead to. The image tests share the fixture's io and mostly start from a
 * gradient whose pixels can be worked out from their position. The directory test sets environment
 * variables for its own duration and points them into the fixture's root.
 */
#include "ResourcesFixture.h"

#include <future>

using namespace zoRES;
using ImageFiles = ResourcesFixture;

namespace {

// Alpha wraps past 255 and is 0 along two edges, so a codec that drops the colour of transparent
// pixels is noticed.
hy::Reference<Byte4Image> gradient(int width, int height)
{
    auto image = hy::make<Byte4Image>(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image->at(x, y) = {uint8_t(4 * x), uint8_t(4 * y), 200, uint8_t(x * y)};
    }
    return image;
}

} // namespace

TEST_F(ImageFiles, PNGKeepsEveryByteOnAnyThread)
{
    const auto roundTrips = [&] {
        const auto image = gradient(37, 21);
        const auto bytes = io.encodePNG(image);
        const auto back = io.readPNGData(bytes.data(), bytes.size());
        return back && back->width() == 37 && bytesOf(back) == bytesOf(image);
    };
    // Runs on a second thread while the same work is done here, both through the one io.
    auto elsewhere = std::async(std::launch::async, roundTrips);
    EXPECT_TRUE(roundTrips());
    EXPECT_TRUE(elsewhere.get());
}

TEST_F(ImageFiles, JPEGIsCloseAndOpaqueAndShrinksWithItsQuality)
{
    const auto image = gradient(40, 24);
    const auto bytes = io.encodeJPEG(image, 1);
    EXPECT_LT(io.encodeJPEG(image, 0.3f).size(), bytes.size());

    const auto back = asByte4(io.readJPEGData(bytes.data(), bytes.size()));
    ASSERT_TRUE(back);
    // The source pixel is 4 * 30, 4 * 5 and 200 with alpha 150, which JPEG can't store.
    const hyImage::Byte4 pixel = back->at(30, 5);
    EXPECT_NEAR(pixel.r, 120, 4);
    EXPECT_NEAR(pixel.g, 20, 4);
    EXPECT_NEAR(pixel.b, 200, 4);
    EXPECT_EQ(pixel.a, 255);
}

TEST_F(ImageFiles, FilesAreSavedByTheirSuffixAndLoadedByTheirContents)
{
    const auto grey = hy::make<hyImage::TypedImage<uint8_t>>(1, 1);
    grey->at(0, 0) = 77;
    ASSERT_TRUE(io.save(grey, path("a.png")) && io.save(grey, path("b.JPG")));
    EXPECT_EQ(root.read("a.png").substr(1, 3), "PNG");
    EXPECT_EQ(root.read("b.JPG").substr(0, 2), "\xff\xd8");
    // 77 is the letter M: grey comes back as three equal channels and full alpha.
    EXPECT_EQ(bytesOf(io.load(path("a.png"))), "MMM\xff");
    root.write("misnamed.png", root.read("b.JPG"));
    EXPECT_EQ(bytesOf(io.load(path("misnamed.png"))), "MMM\xff");

    EXPECT_FALSE(io.save(grey, path("no/such/folder.png")));
    EXPECT_FALSE(io.save(nullptr, path("c.png")));
    EXPECT_FALSE(io.save(hy::make<hyImage::TypedImage<float>>(2, 2), path("c.png")));
}

TEST_F(ImageFiles, CutDataIsNoImage)
{
    const auto png = io.encodePNG(gradient(32, 32));
    const auto jpeg = io.encodeJPEG(gradient(32, 32), 0.9f);
    // From no bytes at all up to 90 percent, so the data is never complete.
    for (int tenths = 0; tenths < 10; ++tenths) {
        EXPECT_FALSE(io.readPNGData(png.data(), png.size() * tenths / 10)) << tenths;
        EXPECT_FALSE(io.readJPEGData(jpeg.data(), jpeg.size() * tenths / 10)) << tenths;
    }
}

TEST_F(ImageFiles, DirectoriesFollowTheDesktopsSettings)
{
    const ScopedVariable home("HOME", root.path());
    // A relative path doesn't count here, so the default below HOME is expected.
    const ScopedVariable data("XDG_DATA_HOME", "relative/and/so/ignored");
    const ScopedVariable config("XDG_CONFIG_HOME", root / "settings");
    DesktopImageIO desktop;
    EXPECT_EQ(desktop.getAppSupportDirectory(), path(".local/share/Layerdesk"));
    EXPECT_EQ(desktop.getPrefsDirectory(), path("settings/Layerdesk"));
    EXPECT_EQ(desktop.getDocumentsDirectory(), hyString::asIString(root.path()));

    root.write("settings/user-dirs.dirs", "# Folders\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
    // Also creates the folder. The same object then gives the new answer, so the settings are read
    // again at each call.
    root.write("Dokumente/letter", "");
    EXPECT_EQ(desktop.getDocumentsDirectory(), path("Dokumente"));
}
