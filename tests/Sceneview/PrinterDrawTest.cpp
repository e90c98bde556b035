// The printer: its build volume's edges and walls, its floor grid and the bed from its archive.
#include "Keel/OS/StopSignals.h"
#include "ManualTime.h"
#include "PrintScene.h"
#include "Render/Shaders/StockShaders.h"
#include "Resources/Platform/Codecs.h"
#include "Scene/DocumentFile.h"
#include "Support/TemporaryDirectory.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace zoDMG {
namespace {

using namespace zoGR::testing;

TEST_F(PrintDraws, OnlyTheFirstFourWallsGetAnEdgeLine)
{
    zoDMD::Object* printer = document.printer().owner();
    const auto wallItems = [&] {
        int rectangles = 0, lines = 0;
        for (const zoGR::DrawItem* item : itemsOf(drawSystem, documentDraw.getDraw(printer))) {
            const auto* shader = dynamic_cast<const zoGR::SolidColorShader*>(item->shader.get());
            if (!shader || shader->rasterizerState().lineWidth != 5.0f)
                continue;
            (item->hasTriangles() ? rectangles : lines)++;
        }
        return std::pair{rectangles, lines};
    };
    documentDraw.draw();
    EXPECT_EQ(wallItems(), std::pair(0, 0));

    // Through the ceiling, the fifth wall.
    addBox({-1, -1, 0}, {1, 1, 20});
    documentDraw.draw();
    EXPECT_EQ(wallItems(), std::pair(1, 0));

    // Beyond a side as well.
    addBox({9, -1, 0}, {12, 1, 1});
    documentDraw.draw();
    EXPECT_EQ(wallItems(), std::pair(2, 1));
}

TEST_F(PrintDraws, PrinterItemsNeverFrameTheCameraAndTheGridIsLaidOut)
{
    documentDraw.draw();
    hyGeom::BoundingBox bounds;
    surface->getCameraControlsBBox(bounds);
    EXPECT_FALSE(bounds.isValid());

    // A plate of 20 by 10: 81 + 41 lines, of which 21 + 11 at whole units.
    int major = 0, minor = 0;
    for (const zoGR::DrawItem* item :
         itemsOf(drawSystem, documentDraw.getDraw(document.printer().owner()))) {
        EXPECT_EQ(item->type, zoGR::ItemType::Printer);
        if (!dynamic_cast<const zoGR::LineShader*>(item->shader.get()))
            continue;
        const int lines = int(item->mesh->indices().size() / 2);
        (item->color.a == 0.5f ? major : minor) += lines;
    }
    EXPECT_EQ(major, 32);
    EXPECT_EQ(minor, 122 - 32);

    // Hidden, the printer still draws its walls, and they count no more.
    document.printer().setVisible(false);
    documentDraw.draw();
    surface->getCameraControlsBBox(bounds);
    EXPECT_FALSE(bounds.isValid());
    const auto items = itemsOf(drawSystem, documentDraw.getDraw(document.printer().owner()));
    EXPECT_FALSE(items.empty());
    for (const zoGR::DrawItem* item : items)
        EXPECT_EQ(item->type, zoGR::ItemType::Printer);
}

class BedArchive : public PrintDraws {
protected:
    BedArchive()
    {
        // Where the draw unpacks its archives, so that they can be counted.
        std::filesystem::create_directory(m_directory / "tmp");
        setenv("TMPDIR", (m_directory / "tmp").c_str(), 1);
    }
    ~BedArchive() override { unsetenv("TMPDIR"); }

    // `more` are further files of the archive.
    std::string makeArchive(const std::string& material,
                            const std::vector<std::pair<std::string, std::string>>& more = {})
    {
        const std::string obj = "mtllib bed.mtl\n"
                                "v -5 -5 0\nv 5 -5 0\nv 5 5 0\nv -5 5 0\n"
                                "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n"
                                "g rim\nf 1 2 3\n"
                                "g plate\nusemtl plate\nf 1/1 2/2 3/3\nf 1/1 3/3 4/4\n";
        hyImage::TypedImage<hyImage::Byte4> texture(2, 2);
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 2; ++x)
                texture.at(x, y) = {200, 100, 50, 255};
        }
        std::vector<std::pair<std::string, std::string>> entries = {
            {"bed/Bed.OBJ", obj},
            {"bed/bed.mtl", material},
            {"bed/plate.png", zoRES::codecs::encodePNG(texture)}};
        entries.insert(entries.end(), more.begin(), more.end());
        const std::string path = m_directory / ("bed" + std::to_string(m_archives++) + ".zip");
        zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
        for (const auto& [name, text] : entries)
            zip_file_add(archive, name.c_str(),
                         zip_source_buffer(archive, text.data(), text.size(), 0), 0);
        EXPECT_EQ(zip_close(archive), 0);
        return path;
    }

    void useBed(const std::string& id, const std::string& archive)
    {
        using hyUtil::JSON;
        const JSON volume =
            JSON::Object{{"bed_size", JSON::Array{20, 10, 15}}, {"bed_file_id", archive}};
        document.printer().setSetup(
            {JSON::Object{{"id", id}, {"technology", "FDM"}, {"build_volume", volume}},
             JSON::Object(), JSON::Object()});
    }

    VDTPrinterDraw& printerDraw()
    {
        documentDraw.draw();
        return dynamic_cast<VDTPrinterDraw&>(*documentDraw.getDraw(document.printer().owner()));
    }

    size_t unpacked() const
    {
        const std::filesystem::directory_iterator entries(m_directory / "tmp");
        return size_t(std::distance(begin(entries), end(entries)));
    }

    TemporaryDirectory m_directory;
    int m_archives = 0;
};

TEST_F(BedArchive, TheBedIsReadWithItsMaterialsAndItsTexturesStayLoadable)
{
    useBed("first", makeArchive("newmtl plate\nKd 0 0 1\nmap_Kd plate.png\n"));
    VDTPrinterDraw& draw = printerDraw();
    ASSERT_EQ(draw.bedElements().size(), 2u);
    const auto& plate = draw.bedElements().back();
    const auto* textured = dynamic_cast<const zoGR::UVLambertShader*>(plate.shader.get());
    ASSERT_TRUE(textured);
    EXPECT_EQ(plate.mesh->getNumTriangles(), 2);
    EXPECT_TRUE(plate.mesh->hasUVs());
    // A group without a material is black.
    const auto* rim =
        dynamic_cast<const zoGR::LambertShader*>(draw.bedElements().front().shader.get());
    ASSERT_TRUE(rim);
    EXPECT_EQ(rim->color.get(), (hyUtil::Color{0, 0, 0, 1}));
    for (const zoGR::DrawItem* item : itemsOf(drawSystem, &draw)) {
        if (item->mesh->bounds().size().x == 10) {
            EXPECT_TRUE(item->hasTag(zoSupport::VDTBedElementTag));
        }
    }

    // The texture is named by its file, which is read at its first use.
    EXPECT_EQ(unpacked(), 1u);
    EXPECT_TRUE(zoRES::imageOf(textured->texture.imageKey()));

    // Another printer type drops the bed and its folder, and the next draw reads the new one.
    useBed("second", makeArchive("newmtl plate\nKd 0 1 0\n"));
    EXPECT_EQ(unpacked(), 0u);
    ASSERT_EQ(printerDraw().bedElements().size(), 2u);
    EXPECT_FALSE(dynamic_cast<const zoGR::UVLambertShader*>(
        printerDraw().bedElements().back().shader.get()));
    EXPECT_EQ(unpacked(), 1u);

    // An undo brings no printer modification, and still the draw follows the type.
    history.undo();
    ASSERT_EQ(document.printer().printerTypeID(), "first");
    EXPECT_TRUE(dynamic_cast<const zoGR::UVLambertShader*>(
        printerDraw().bedElements().back().shader.get()));

    documentDraw.setDraw(document.printer().owner(), nullptr);
    EXPECT_EQ(unpacked(), 0u);
}

TEST_F(BedArchive, AnOpenedDocumentsBedIsUnpackedWhereOnlyItsUserMayLook)
{
    useBed("first", makeArchive("newmtl plate\nKd 0 0 1\nmap_Kd plate.png\n"));
    const std::string file = m_directory / "bed.3ld";
    ASSERT_FALSE(zoDMD::saveDocument(document, file));
    useBed("second", m_directory / "missing.zip");
    ASSERT_TRUE(printerDraw().bedElements().empty());

    // Not even a umask that lets everyone in.
    const mode_t umaskBefore = umask(0);
    ASSERT_FALSE(zoDMD::openDocument(document, file));
    const auto& elements = printerDraw().bedElements();
    umask(umaskBefore);
    ASSERT_EQ(elements.size(), 2u);
    ASSERT_EQ(unpacked(), 1u);
    const std::filesystem::path folder =
        std::filesystem::directory_iterator(m_directory / "tmp")->path();
    struct stat info;
    ASSERT_EQ(stat(folder.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0700u);
    EXPECT_EQ(info.st_uid, getuid());

    // Its user still reads the texture from it.
    const auto* textured = dynamic_cast<const zoGR::UVLambertShader*>(elements.back().shader.get());
    ASSERT_TRUE(textured);
    EXPECT_TRUE(zoRES::imageOf(textured->texture.imageKey()));
}

// A stop of the program removes the unpacked folder, as dropping the bed would.
TEST_F(BedArchive, AStopOfTheProgramRemovesTheUnpackedBed)
{
    useBed("first", makeArchive("newmtl plate\nKd 0 0 1\nmap_Kd plate.png\n"));
    ASSERT_EQ(printerDraw().bedElements().size(), 2u);
    ASSERT_EQ(unpacked(), 1u);
    // The program is another process, which knows of the folder as this one does.
    const pid_t program = fork();
    if (program == 0) {
        hyOS::stopOnSignals();
        kill(getpid(), SIGTERM);
        for (;;)
            pause();
    }
    int status = 0;
    waitpid(program, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
    EXPECT_EQ(unpacked(), 0u);
}

TEST_F(BedArchive, ATextureNamedOutsideTheArchiveCountsAsAbsent)
{
    // A real image beside the archives, reached by climbing out of the unpacked folder (tmp, its
    // own folder, and the model's folder "bed") or by its full path.
    const std::filesystem::path outside = m_directory / "outside.png";
    std::ofstream(outside, std::ios::binary)
        << zoRES::codecs::encodePNG(hyImage::TypedImage<hyImage::Byte4>(2, 2));
    const std::string names[] = {"../../../outside.png", outside.string()};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        useBed(name, makeArchive("newmtl plate\nKd 0 0 1\nmap_Kd " + name + "\n"));
        const auto& elements = printerDraw().bedElements();
        ASSERT_EQ(elements.size(), 2u);
        EXPECT_FALSE(dynamic_cast<const zoGR::UVLambertShader*>(elements.back().shader.get()));
    }
}

TEST_F(BedArchive, AMissingArchiveLeavesTheRestOfThePrinter)
{
    useBed("first", m_directory / "missing.zip");
    EXPECT_TRUE(printerDraw().bedElements().empty());
    EXPECT_EQ(unpacked(), 0u);
    EXPECT_FALSE(itemsOf(drawSystem, &printerDraw()).empty());
}

// An archive that claims to unpack to more than its bound (here 3 MiB of zeros, which pack to a few
// kilobytes) writes nothing; the bed is not drawn, and the user is told why once.
TEST_F(BedArchive, ABedBeyondItsBoundIsNotDrawnAndTheUserIsToldWhy)
{
    const std::string bomb =
        makeArchive("newmtl plate\nKd 0 0 1\n", {{"bed/zeros.bin", std::string(3 << 20, '\0')}});
    useBed("bomb", bomb);
    testing::internal::CaptureStderr();
    EXPECT_TRUE(printerDraw().bedElements().empty());
    EXPECT_TRUE(printerDraw().bedElements().empty());
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_THAT(told, testing::MatchesRegex("Warning: the bed " + bomb +
                                            " is not drawn: \"bed/zeros.bin\" claims to unpack "
                                            "[0-9]+ bytes to 3145728, [^\n]*\n"));
    EXPECT_EQ(unpacked(), 0u);
    EXPECT_FALSE(itemsOf(drawSystem, &printerDraw()).empty());

    // A real bed, of a model, its materials and a packed texture, lies far inside.
    useBed("real", makeArchive("newmtl plate\nKd 0 0 1\nmap_Kd plate.png\n"));
    EXPECT_EQ(printerDraw().bedElements().size(), 2u);
}

// In the window the same line goes to the status bar, once the draw that found it has ended.
TEST_F(BedArchive, InTheWindowTheBedBeyondItsBoundIsToldOnTheStatusBarAfterTheDraw)
{
    zoEV::ManualTime time;
    std::vector<std::pair<std::string, std::string>> shown;
    registry.setKey(
        "zo.uiOnMessage",
        zoRFL::Value::of(&database, std::function([&](std::string text, std::string kind) {
            shown.emplace_back(text, kind);
        })));
    const std::string bomb =
        makeArchive("newmtl plate\nKd 0 0 1\n", {{"bed/zeros.bin", std::string(3 << 20, '\0')}});
    useBed("bomb", bomb);
    testing::internal::CaptureStderr();
    EXPECT_TRUE(printerDraw().bedElements().empty());
    EXPECT_TRUE(shown.empty());
    time.advance(0);
    EXPECT_TRUE(printerDraw().bedElements().empty());
    time.advance(1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_THAT(shown[0].first, testing::StartsWith("Warning: the bed " + bomb +
                                                    " is not drawn: "
                                                    "\"bed/zeros.bin\" claims to unpack "));
    EXPECT_EQ(shown[0].second, "warning");

    // A draw that goes before its line is shown takes the line with it.
    useBed("bomb again", bomb);
    printerDraw();
    documentDraw.setDraw(document.printer().owner(), nullptr);
    time.advance(1);
    EXPECT_EQ(shown.size(), 1u);
}

TEST(PrinterGrid, PositionsRunFromBorderToBorderWithMajorOnesAtWholeUnits)
{
    const auto positions = [](double size) {
        std::vector<float> all, major;
        for (const auto& [p, isMajor] : VDTPrinterDraw::gridPositions(size)) {
            all.push_back(p);
            if (isMajor)
                major.push_back(p);
        }
        return std::pair{all, major};
    };
    using testing::ElementsAre;
    using testing::FloatEq;
    auto [all, major] = positions(2.0);
    EXPECT_THAT(all, ElementsAre(-1, -0.75, -0.5, -0.25, 0, 0.25, 0.5, 0.75, 1));
    EXPECT_THAT(major, ElementsAre(-1, 0, 1));
    std::tie(all, major) = positions(2.1);
    ASSERT_EQ(all.size(), 11u);
    EXPECT_THAT(all.front(), FloatEq(-1.05f));
    EXPECT_THAT(all[1], FloatEq(-1.0f));
    EXPECT_THAT(all.back(), FloatEq(1.05f));
    EXPECT_THAT(major, ElementsAre(FloatEq(-1), FloatEq(0), FloatEq(1)));
    std::tie(all, major) = positions(0);
    EXPECT_THAT(all, ElementsAre(0));
    EXPECT_THAT(major, ElementsAre(0));
}

} // namespace
} // namespace zoDMG
