// The pieces of the print-preparation drawing: supports, the printer's bed, walls and grid, and the
// programs of the print-preparation looks, each checked in the pixels it gives.
#include "PrintScene.h"
#include "Render/Device/DeviceContext.h"
#include "Render/Shaders/StockShaders.h"
#include "Resources/Images/FilenameImageKeyData.h"
#include "Resources/Platform/Codecs.h"
#include "Scene/Attributes/VDTMeshState.h"
#include "Shapes/Mesh/Construct.h"
#include "Support/CompactMeshes.h"
#include "Support/TemporaryDirectory.h"

#include <zip.h>

#include <cstdlib>
#include <cwchar>
#include <filesystem>

namespace zoDMG {
namespace {

using namespace zoGR::testing;
using hyLinear::AffineMatrix;
using hyLinear::Normal;
using hyLinear::Point;
using hyLinear::Vector;

// Items of one object draw, or of anything when it is null.
std::vector<const zoGR::DrawItem*> itemsOf(const zoGR::DrawSystem& system, const void* owner)
{
    std::vector<const zoGR::DrawItem*> items;
    for (const zoGR::DrawItem& item : system.items()) {
        if (item.owner == owner)
            items.push_back(&item);
    }
    return items;
}

template <class S>
int countShaded(const std::vector<const zoGR::DrawItem*>& items)
{
    int count = 0;
    for (const zoGR::DrawItem* item : items)
        count += dynamic_cast<const S*>(item->shader.get()) != nullptr;
    return count;
}

class PrintDraws : public PrintScene {
protected:
    zoDMD::Object* addSupported(hy::Reference<hyGeom::CompactMesh> supports)
    {
        zoDMD::Object* box = addBox({-1, -1, 1}, {1, 1, 2});
        box->find<zoDMD::VDTMeshState>()->setSupports({nullptr, nullptr, std::move(supports)});
        history.clear();
        documentDraw.draw();
        return box;
    }

    VDTMeshDraw& drawOf(zoDMD::Object* object)
    {
        return dynamic_cast<VDTMeshDraw&>(*documentDraw.getDraw(object));
    }

    // Emits one item of its own, outside the document, and renders it.
    hy::Reference<hyImage::TypedImage<hyImage::Byte4>>
    renderAlone(const hy::Reference<zoGR::Shader>& shader,
                const hy::Reference<hyGeom::CompactMesh>& mesh)
    {
        zoGR::DrawContext context(drawSystem, drawSystem.allocateID());
        zoGR::Draw draw(context, &m_ownItems);
        draw.setShader(shader);
        draw.setMesh(mesh);
        draw.emit();
        return render();
    }

    char m_ownItems = 0;
};

TEST_F(PrintDraws, SupportsFromThePrintStateAreDrawnWithTheirMesh)
{
    ASSERT_TRUE(gl.isCurrent());
    const auto pillar = hy::make<hyGeom::CompactMesh>(compact::box({-0.2, -0.2, 0}, {0.2, 0.2, 1}));
    zoDMD::Object* box = addSupported(pillar);
    ASSERT_EQ(drawOf(box).supportMeshes().size(), 1u);

    const auto supports = [&] {
        std::vector<const zoGR::DrawItem*> found;
        for (const zoGR::DrawItem* item : itemsOf(drawSystem, documentDraw.getDraw(box))) {
            if (item->debugString == "SupportMesh")
                found.push_back(item);
        }
        return found;
    };
    ASSERT_EQ(supports().size(), 1u);
    EXPECT_TRUE(dynamic_cast<const VDTDLPShader*>(supports()[0]->shader.get()));
    EXPECT_FALSE(supports()[0]->active);

    // A whole-object selection makes them glow with their mesh; the selected-face look of the
    // mesh does not carry over.
    select(box);
    documentDraw.draw();
    ASSERT_EQ(supports().size(), 1u);
    EXPECT_TRUE(supports()[0]->active);

    lookDown(4);
    const Pixel pillarTop = render()->at(kWidth / 2 + 3, kHeight / 2 + 3);
    EXPECT_FALSE(near(pillarTop, kBackground, kBackground, kBackground, 12));
}

TEST_F(PrintDraws, LargeSupportsAreSplitForShortIndicesAndEmptyOnesLeftOut)
{
    // Triangles with vertices of their own: 80,000 vertices in all.
    const auto many = hy::make<hyGeom::CompactMesh>();
    for (int i = 0; i < 80000 / 3; ++i) {
        const float x = float(i % 200) * 0.01f, y = float(i / 200) * 0.01f;
        const int first = int(many->getVertices().size());
        many->getVertices().insert(many->getVertices().end(),
                                   {{x, y, 0}, {x + 0.01f, y, 0}, {x, y + 0.01f, 0}});
        many->getTriangles().push_back({first, first + 1, first + 2});
    }
    zoDMD::Object* box = addSupported(many);
    const auto& pieces = drawOf(box).supportMeshes();
    ASSERT_GE(pieces.size(), 2u);
    int triangles = 0;
    for (const auto& piece : pieces) {
        EXPECT_LE(piece->getVertices().size(), 0xFFFFu);
        triangles += piece->getNumTriangles();
    }
    EXPECT_EQ(triangles, many->getNumTriangles());

    box->find<zoDMD::VDTMeshState>()->setSupports(
        {nullptr, nullptr, hy::make<hyGeom::CompactMesh>()});
    EXPECT_TRUE(drawOf(box).supportMeshes().empty());
    box->find<zoDMD::VDTMeshState>()->setSupports({});
    EXPECT_TRUE(drawOf(box).supportMeshes().empty());
}

TEST_F(PrintDraws, TheWireframeSettingShowsSupportsWholeInRed)
{
    ASSERT_EQ(setenv("ZO_VELDT_WIREFRAME", "", 1), 0);
    const auto pillar = hy::make<hyGeom::CompactMesh>(compact::box({-0.2, -0.2, 0}, {0.2, 0.2, 1}));
    zoDMD::Object* box = addSupported(pillar);
    select(box);
    documentDraw.draw();
    unsetenv("ZO_VELDT_WIREFRAME");

    ASSERT_EQ(drawOf(box).supportMeshes().size(), 1u);
    EXPECT_EQ(drawOf(box).supportMeshes()[0], pillar);
    int red = 0;
    for (const zoGR::DrawItem* item : itemsOf(drawSystem, documentDraw.getDraw(box))) {
        if (item->debugString != "SupportMesh")
            continue;
        ++red;
        EXPECT_EQ(item->color, hyUtil::Color::red);
        EXPECT_FALSE(item->shader);
        EXPECT_FALSE(item->active);
        EXPECT_FALSE(item->hasTriangles());
    }
    EXPECT_EQ(red, 1);
}

TEST_F(PrintDraws, AnIsolatedOutMeshDrawsNeitherItselfNorItsSupports)
{
    zoDMD::Object* box =
        addSupported(hy::make<hyGeom::CompactMesh>(compact::box({-0.2, -0.2, 0}, {0.2, 0.2, 1})));
    hy::dynamicCast<VDTMeshDrawPolicy>(documentDraw.getDrawPolicy(typeid(VDTMeshDraw)))
        ->setIsolationMode(true);
    documentDraw.draw();
    EXPECT_TRUE(itemsOf(drawSystem, documentDraw.getDraw(box)).empty());
}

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

    std::string makeArchive(const std::string& material)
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
        const std::pair<std::string, std::string> entries[] = {
            {"bed/Bed.OBJ", obj},
            {"bed/bed.mtl", material},
            {"bed/plate.png", zoRES::codecs::encodePNG(texture)}};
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

TEST_F(BedArchive, ATextureNamedOutsideTheArchiveCountsAsAbsent)
{
    useBed("first", makeArchive("newmtl plate\nKd 0 0 1\nmap_Kd ../../../../etc/hostname\n"));
    const auto& elements = printerDraw().bedElements();
    ASSERT_EQ(elements.size(), 2u);
    EXPECT_FALSE(dynamic_cast<const zoGR::UVLambertShader*>(elements.back().shader.get()));
}

TEST_F(BedArchive, AMissingArchiveLeavesTheRestOfThePrinter)
{
    useBed("first", m_directory / "missing.zip");
    EXPECT_TRUE(printerDraw().bedElements().empty());
    EXPECT_EQ(unpacked(), 0u);
    EXPECT_FALSE(itemsOf(drawSystem, &printerDraw()).empty());
}

// Looking straight down at a flat square of the given look, 0.3 cm across the frame's height.
class PrintLooks : public PrintDraws {
protected:
    PrintLooks() { lookDown(0.3); }

    static hy::Reference<hyGeom::CompactMesh> square()
    {
        auto mesh = hy::make<hyGeom::CompactMesh>();
        hyGeom::constructRectangle(
            hyLinear::ParamPlane(Point(-0.15, -0.15, 0.5), Vector(0.3, 0, 0), Vector(0, 0.3, 0)),
            *mesh);
        return mesh;
    }

    // A square turned so that its normal is `normal`, which faces the camera.
    static hy::Reference<hyGeom::CompactMesh> facing(const Normal& normal)
    {
        auto mesh = hy::make<hyGeom::CompactMesh>();
        const hyLinear::ParamPlane plane(hyLinear::Plane(Point(0, 0, 0.5), normal));
        hyGeom::constructRectangle(
            hyLinear::ParamPlane(plane.eval(-1, -1), plane.u * 2, plane.v * 2), *mesh);
        return mesh;
    }

    static Pixel centre(const hyImage::TypedImage<hyImage::Byte4>& picture)
    {
        return picture.at(kWidth / 2, kHeight / 2);
    }

    // The pixel over a world point of the plane z = 0.5.
    static Pixel at(const hyImage::TypedImage<hyImage::Byte4>& picture, double x, double y)
    {
        const double pixelsPerCm = kHeight / 0.3;
        return picture.at(int(kWidth / 2 + x * pixelsPerCm), int(kHeight / 2 - y * pixelsPerCm));
    }
};

TEST_F(PrintLooks, TheFilamentLookLightsFacetsFromTwoFixedDirections)
{
    ASSERT_TRUE(gl.isCurrent());
    const Normal toFirstLight = Normal(0.823363, 0.526204, 0.212563);
    const Normal awayFromBoth = Normal(0.219, -0.638, 0.731); // square to both lights
    const auto look = hy::make<VDTFDMShader>();
    EXPECT_TRUE(near(centre(*renderAlone(look, facing(toFirstLight))), 191, 191, 191, 3));
    EXPECT_TRUE(near(centre(*renderAlone(look, facing(awayFromBoth))), 51, 51, 51, 3));
}

TEST_F(PrintLooks, TheResinLookReflectsTheSphereMap)
{
    ASSERT_TRUE(gl.isCurrent());
    const auto look = hy::make<VDTDLPShader>();
    look->text.setImageKey(namedImage("Veldt/SphereMap.png"));
    look->baseColor.set({1, 0.5f, 1, 1});
    const auto map = hy::dynamicCast<hyImage::TypedImage<hyImage::Byte4>>(
        zoRES::imageOf(namedImage("Veldt/SphereMap.png")));
    ASSERT_TRUE(map);
    // Straight back from a face square to the view: the middle of the map.
    const Pixel middle = map->at(map->width() / 2, map->height() / 2);
    const Pixel seen = centre(*renderAlone(look, square()));
    EXPECT_TRUE(near(seen, middle.r, middle.g / 2, middle.b, 4))
        << int(seen.r) << " " << int(seen.g) << " " << int(seen.b);
}

TEST_F(PrintLooks, OverhangsShowAWorldSpaceChecker)
{
    ASSERT_TRUE(gl.isCurrent());
    const auto look = hy::make<VDTOverhangShader>();
    look->color0.set({1, 0, 0, 1});
    look->color1.set({0, 0, 1, 1});
    const auto picture = renderAlone(look, square());
    keepPicture(*picture, "overhang-checker");
    // 0.0375 is the middle of a period of 0.075, 0.01 lies in its outer quarter.
    EXPECT_TRUE(near(at(*picture, 0.0375, 0.0375), 0, 0, 255, 8));
    EXPECT_TRUE(near(at(*picture, 0.01, 0.0375), 255, 0, 0, 8));
    EXPECT_TRUE(near(at(*picture, 0.0375, -0.065), 255, 0, 0, 8));
    EXPECT_TRUE(near(at(*picture, 0.01, 0.01), 0, 0, 255, 8));
}

TEST_F(PrintLooks, TheFixedLookIsLitByTwoTintedLightsAndTheItemColour)
{
    ASSERT_TRUE(gl.isCurrent());
    auto mesh = square();
    hyGeom::meshComputeNormals(*mesh);
    const auto look = hy::make<VDTFixShader>();
    const Pixel seen = centre(*renderAlone(look, mesh));
    // 0.67 of (0.983, 0.997, 0.981) for a face square to the view.
    EXPECT_TRUE(near(seen, 168, 170, 167, 3))
        << int(seen.r) << " " << int(seen.g) << " " << int(seen.b);
}

TEST_F(PrintLooks, EveryDrawOfALookSharesOneProgram)
{
    ASSERT_TRUE(gl.isCurrent());
    renderAlone(hy::make<VDTFDMShader>(), square());
    const size_t programs = drawSystem.getRenDeviceContext().programCount();
    for (int i = 0; i < 3; ++i)
        renderAlone(hy::make<VDTFDMShader>(), square());
    EXPECT_EQ(drawSystem.getRenDeviceContext().programCount(), programs);
}

} // namespace
} // namespace zoDMG

#include "Sceneview/Overlays/Billboard.h"
#include "Sceneview/Overlays/ImageAffordance.h"
#include "Sceneview/Planes/ModelingPlanesDraw.h"
#include "Sceneview/Planes/ModelingPlanesFromView.h"

namespace zoDMG {
namespace {

using namespace zoGR::testing;

TEST(ModelingPlanes, TheDominantPlaneFacesTheViewAlongAPositiveAxis)
{
    const auto normalFor = [](const hyLinear::Vector& view) {
        hyGeom::Camera camera;
        camera.lookAt(hyLinear::Point::origin - view * 10, hyLinear::Point::origin,
                      std::fabs(view.z) > 0.9 ? hyLinear::Vector::unitY : hyLinear::Vector::unitZ);
        return viewBasedDominantModelingPlane(camera).normal;
    };
    EXPECT_EQ(normalFor({0, 0, -1}), hyLinear::Normal::unitZ);
    EXPECT_EQ(normalFor({0.7, -0.7, 0}), hyLinear::Normal::unitX);
    EXPECT_EQ(normalFor({0, -1, 0}), hyLinear::Normal::unitY);
    EXPECT_EQ(normalFor({0.6, 0.6, 0.53}), hyLinear::Normal::unitX);
}

TEST_F(PrintScene, TheModelingPlaneTurnsWithTheViewAndIsDrawnApart)
{
    ASSERT_TRUE(gl.isCurrent());
    ModelingPlanes planes;
    planes.setPlane(hyLinear::Plane({1, 2, 0.5}, hyLinear::Normal::unitX));
    int changes = 0;
    planes.sigChanged.addCallback([&](ModelingPlanes*) { ++changes; });
    lookDown(4);
    ModelingPlanesFromView follower(planes, document.camera());
    EXPECT_EQ(planes.getPlane().normal, hyLinear::Normal::unitZ);
    EXPECT_EQ(planes.getPlane().origin, hyLinear::Point(1, 2, 0.5));
    const hyLinear::ParamPlane& turned = planes.getParamPlane();
    EXPECT_EQ(turned.u, hyLinear::Vector(turned.normal.orthogonalVector()));
    EXPECT_EQ(turned.v, hyLinear::Vector(cross(turned.normal, turned.u)));
    EXPECT_EQ(changes, 1);
    follower.setActive(false);
    document.camera().get() = document.camera().get();
    EXPECT_EQ(changes, 1);
    planes.setVisibility(true);
    EXPECT_EQ(changes, 1);

    ModelingPlanesDraw draw(&planes);
    draw.draw();
    const auto items = [&] {
        std::vector<const zoGR::DrawItem*> found;
        for (const zoGR::DrawItem& item : drawSystem.items()) {
            if (item.owner == &draw)
                found.push_back(&item);
        }
        return found;
    };
    ASSERT_EQ(items().size(), 1u);
    const zoGR::DrawItem& plane = *items()[0];
    EXPECT_EQ(plane.drawID, draw.getID());
    EXPECT_FALSE(plane.pickable);
    EXPECT_EQ(plane.debugString, "ModellingPlane");
    EXPECT_EQ(plane.color, (hyUtil::Color{1, 1, 1, 0.99f}));
    const auto* look = dynamic_cast<const zoGR::UVTextureShader*>(plane.shader.get());
    ASSERT_TRUE(look);
    EXPECT_TRUE(zoRES::imageOf(look->texture.imageKey()));
    EXPECT_NEAR(plane.bounds().size().x, 10, 1e-6);

    // Seen from above, the plane's blue tile tints the whole view.
    hyGeom::Camera camera = document.camera().get();
    camera.lookAt({1, 2, 50}, {1, 2, 0}, hyLinear::Vector::unitY);
    document.camera().get() = camera;
    const auto picture = render();
    keepPicture(*picture, "modeling-plane");
    EXPECT_GT(countPixels(*picture, [](Pixel p) { return p.b > p.r + 4; }),
              kWidth * kHeight * 9 / 10);

    planes.setVisibility(false);
    draw.draw();
    EXPECT_TRUE(items().empty());
}

TEST_F(PrintScene, AMarkerKeepsItsPixelSizeAtAnyZoomAndAMissingOneDrawsNothing)
{
    ASSERT_TRUE(gl.isCurrent());
    zoGR::DrawContext context(drawSystem, drawSystem.allocateID());
    char owner = 0;
    const auto markerPixels = [&](double across) {
        lookDown(across);
        {
            zoGR::Draw draw(context, &owner);
            ImageAtPoint marker("Veldt/VertexHighlight.png", AffordanceAlignment::Center);
            marker.setWorldPosition({0.3, 0.3, 1});
            marker.draw(draw);
        }
        return countPixels(*render(), [](Pixel p) { return p.r > 200 && p.g > 80 && p.b < 80; });
    };
    const int near = markerPixels(4), far = markerPixels(12);
    EXPECT_GT(near, 40);
    EXPECT_NEAR(far, near, near / 10);

    // A marker without an image leaves the draw as it was.
    zoGR::Draw draw(context, &owner);
    draw.setColor(hyUtil::Color::green);
    ImageAtPoint missing("Veldt/NoSuchMarker.png", AffordanceAlignment::TopLeft);
    missing.draw(draw);
    drawBillboard(draw, {}, {0, 0, 0}, {});
    ImageOnPlane onPlane("NoSuchImage", 0, 0.5, 0.5, 0.01);
    onPlane.draw(draw);
    for (const zoGR::DrawItem& item : drawSystem.items())
        EXPECT_NE(item.owner, &owner);
}

} // namespace
} // namespace zoDMG

#include "Scene/Attributes/BoundingBox.h"

namespace zoDMG {
namespace {

int overhangItems(const zoGR::DrawSystem& system, const void* owner)
{
    int count = 0;
    for (const zoGR::DrawItem& item : system.items())
        count += item.owner == owner && dynamic_cast<const VDTOverhangShader*>(item.shader.get());
    return count;
}

TEST_F(PrintScene, OverhangFacesShowOnlyWhileAskedForAndOnlyWhereThereAreSome)
{
    zoDMD::Object* box = addBox({-1, -1, 1}, {1, 1, 2});
    auto policy =
        hy::dynamicCast<VDTMeshDrawPolicy>(documentDraw.getDrawPolicy(typeid(VDTMeshDraw)));
    policy->setShowOverhangs(true);

    // Regions without anything in them give no faces.
    auto regions = hy::make<zoSLC::SupportRegions>();
    box->find<zoDMD::VDTMeshState>()->setSupports({regions, nullptr, nullptr});
    documentDraw.draw();
    EXPECT_EQ(overhangItems(drawSystem, documentDraw.getDraw(box)), 0);

    zoWFT::FaceSet faces{0, 2, 4};
    regions = hy::make<zoSLC::SupportRegions>();
    regions->faceSets.push_back(hy::make<zoSLC::ConnectedFaceSet>());
    regions->faceSets.back()->initWithSwap(faces);
    box->find<zoDMD::VDTMeshState>()->setSupports({regions, nullptr, nullptr});
    documentDraw.draw();
    EXPECT_GE(overhangItems(drawSystem, documentDraw.getDraw(box)), 1);

    // Changing the flag asks for no redraw; the next draw shows it.
    policy->setShowOverhangs(false);
    EXPECT_FALSE(documentDraw.getDraw(box)->isModified());
    documentDraw.getDraw(box)->setModified();
    documentDraw.draw();
    EXPECT_EQ(overhangItems(drawSystem, documentDraw.getDraw(box)), 0);
}

TEST_F(PrintScene, AMeshWithoutAPrintStateIsDrawnWithoutSupportsOrOverhangs)
{
    hy::dynamicCast<VDTMeshDrawPolicy>(documentDraw.getDrawPolicy(typeid(VDTMeshDraw)))
        ->setShowOverhangs(true);
    zoDMD::Object* bare = document.addObject(
        zoDMD::ObjectClass::instance<zoDMD::WFTMeshClass>(), [](zoDMD::Object& object) {
            object.attach<zoDMD::WFTMesh>("bare", meshes::cube());
            object.attach<zoDMD::Transform>();
            object.attach<zoDMD::BoundingBox>();
        });
    documentDraw.draw();
    auto* draw = dynamic_cast<VDTMeshDraw*>(documentDraw.getDraw(bare));
    ASSERT_TRUE(draw);
    EXPECT_TRUE(draw->supportMeshes().empty());
    int triangles = 0;
    for (const zoGR::DrawItem& item : drawSystem.items())
        triangles += item.owner == draw && item.hasTriangles();
    EXPECT_GT(triangles, 0);
    EXPECT_EQ(overhangItems(drawSystem, draw), 0);
}

TEST(VDTMeshDrawPolicy, WithoutADocumentDrawTheSettersOnlyStore)
{
    VDTMeshDrawPolicy policy;
    policy.setWireframeMode(true);
    policy.addClippingPlane({});
    policy.clearClippingPlanes();
    policy.modified();
    EXPECT_TRUE(policy.wireframeMode());
    EXPECT_TRUE(policy.clippingPlanes().empty());

    // And a new document without a document draw leaves the policies alone.
    zoSupport::Broadcaster broadcaster;
    const zoSupport::Published<zoSupport::Broadcaster> published(broadcaster);
    veldtInitialize();
    EXPECT_NO_THROW(broadcaster.broadcast(zoDMD::NewDocumentMsg()));
}

TEST_F(PrintScene, ANewDocumentStartsWithAFreshPolicyOverThoseBelow)
{
    const auto pushed = hy::make<VDTMeshDrawPolicy>();
    documentDraw.pushDrawPolicy(typeid(VDTMeshDraw), pushed);
    pushed->setWireframeMode(true);
    broadcaster.broadcast(zoDMD::NewDocumentMsg());
    const auto top =
        hy::dynamicCast<VDTMeshDrawPolicy>(documentDraw.getDrawPolicy(typeid(VDTMeshDraw)));
    ASSERT_TRUE(top);
    EXPECT_NE(top, pushed);
    EXPECT_FALSE(top->wireframeMode());
    documentDraw.popDrawPolicy(typeid(VDTMeshDraw));
    EXPECT_TRUE(documentDraw.getDrawPolicy(typeid(VDTMeshDraw)));
}

} // namespace
} // namespace zoDMG

namespace zoDMG {
namespace {

// The editable-mesh draw on its own, with its default policy.
class EditableMeshes : public PrintScene {
protected:
    EditableMeshes()
    {
        documentDraw.setDrawFactory(typeid(zoDMD::WFTMeshClass),
                                    &makeDrawOf<WFTMeshDraw, zoDMD::WFTMesh>);
    }

    hy::Reference<WFTMeshDrawPolicy> policy()
    {
        return hy::dynamicCast<WFTMeshDrawPolicy>(documentDraw.getDrawPolicy(typeid(WFTMeshDraw)));
    }

    std::vector<const zoGR::DrawItem*> trianglesOf(zoDMD::Object* object)
    {
        std::vector<const zoGR::DrawItem*> found;
        for (const zoGR::DrawItem& item : drawSystem.items()) {
            if (item.owner == documentDraw.getDraw(object) && item.hasTriangles())
                found.push_back(&item);
        }
        return found;
    }
};

TEST_F(EditableMeshes, PartColoursStepOnByFiftyDegreesAtEveryCall)
{
    policy()->setShowParts(true);
    zoDMD::Object* first = addBox({-3, -1, 0}, {-1, 1, 2});
    zoDMD::Object* second = addBox({1, -1, 0}, {3, 1, 2});
    ASSERT_TRUE(dynamic_cast<WFTMeshDraw*>(documentDraw.getDraw(first)));
    documentDraw.draw();
    const auto hueOf = [](const zoGR::DrawItem* item) {
        const auto* look = dynamic_cast<const zoGR::LambertShader*>(item->shader.get());
        return look ? hyUtil::RGBtoHSL(look->color.get()).h : -1.0f;
    };
    const auto a = trianglesOf(first), b = trianglesOf(second);
    ASSERT_FALSE(a.empty());
    ASSERT_FALSE(b.empty());
    const float step = std::fmod(hueOf(b.front()) - hueOf(a.back()) + 360.0f, 360.0f);
    EXPECT_NEAR(step, 50, 0.5);
    EXPECT_FALSE(a.front()->active);
}

TEST_F(EditableMeshes, TheEdgeViewShowsEveryPartInOneColourWhateverItsState)
{
    policy()->setShowEdges(true);
    zoDMD::Object* box = addBox({-1, -1, 0}, {1, 1, 2});
    select(box);
    documentDraw.draw();
    for (const zoGR::DrawItem* item : trianglesOf(box)) {
        const auto* look = dynamic_cast<const zoGR::OrientedColorShader*>(item->shader.get());
        ASSERT_TRUE(look);
        EXPECT_EQ(look->color.get(), (hyUtil::Color{1.0f, 0.67f, 0.67f, 1.0f}));
        EXPECT_EQ(item->color, (hyUtil::Color{0.9f, 0.9f, 0.0f, 1.0f}));
    }
    int lines = 0;
    for (const zoGR::DrawItem& item : drawSystem.items())
        lines += item.owner == documentDraw.getDraw(box) && !item.hasTriangles();
    EXPECT_GE(lines, 1);
}

TEST_F(EditableMeshes, SelectedFacesAreDrawnAgainInTheirOwnColour)
{
    ASSERT_TRUE(gl.isCurrent());
    zoDMD::Object* box = addBox({-1, -1, 0}, {1, 1, 1});
    lookDown(4);
    const zoDMD::WFTMesh* mesh = box->find<zoDMD::WFTMesh>();
    // The two triangles of the top face.
    auto faces = hy::make<zoWFT::Selection>();
    for (zoWFT::FaceID face : mesh->getMesh()->triangles()) {
        const auto& corners = mesh->getMesh()->getFaceVertices(face);
        const auto& positions = mesh->getMesh()->getPosition3f();
        bool top = true;
        for (zoWFT::VertexID corner : corners)
            top = top && positions[corner].z > 0.99f;
        if (top)
            faces->faces().push_back(face);
    }
    ASSERT_EQ(faces->faces().size(), 2u);
    // Faces alone: the mesh itself is not selected.
    selection.insert(SelectionItem(mesh->selectionAsSubObject(faces)));
    documentDraw.onSelectionModified({SelectionItem(box)});

    const auto picture = render();
    keepPicture(*picture, "selected-faces");
    // The oriented look, lit from above, in (0.9, 0.9, 0).
    const Pixel top = picture->at(kWidth / 2 + kOffGrid, kHeight / 2 + kOffGrid);
    EXPECT_GT(top.r, 150);
    EXPECT_NEAR(top.r, top.g, 3);
    EXPECT_LT(top.b, 20);
    // The parts stay in the plain look; only the overlay is active.
    int active = 0, plain = 0;
    for (const zoGR::DrawItem* item : trianglesOf(box))
        (item->active ? active : plain)++;
    EXPECT_GE(active, 1);
    EXPECT_GE(plain, 1);
}

} // namespace
} // namespace zoDMG

#include "Render/Items/Text.h"

namespace zoDMG {
namespace {

TEST_F(PrintScene, TextInScreenSpaceIsLetteredOverTheScene)
{
    ASSERT_TRUE(gl.isCurrent());
    lookDown(4);
    zoGR::DrawContext context(drawSystem, drawSystem.allocateID());
    char owner = 0;
    const auto letteredPixels = [&](const wchar_t* text) {
        {
            zoGR::Draw draw(context, &owner);
            draw.setSpace(zoGR::Space::Screen);
            // The lettering runs y up, the screen's pixels y down.
            draw.setTransform(
                hyLinear::AffineMatrix().translate(kWidth / 2.0, kHeight / 2.0, 0).scale(1, -1, 1));
            draw.setColor({1, 1, 0, 1});
            zoGR::drawText(draw, text, zoGR::Font(), {});
        }
        const auto picture = render();
        keepPicture(*picture, "text-" + std::to_string(std::wcslen(text)));
        return countPixels(*picture, [](Pixel p) { return p.r > 150 && p.g > 150 && p.b < 100; });
    };
    const int once = letteredPixels(L"Layerdesk");
    EXPECT_GT(once, 60);
    EXPECT_NEAR(letteredPixels(L"Layerdesk Layerdesk"), 2 * once, once / 4);
    EXPECT_EQ(letteredPixels(L""), 0);

    // Facing the viewer at a point of the world, at the same size.
    {
        zoGR::Draw draw(context, &owner);
        draw.setColor({1, 1, 0, 1});
        zoDMG::drawText(draw, L"Layerdesk", {0.5, 0.5, 1}, zoGR::Font(), {});
    }
    const auto picture = render();
    keepPicture(*picture, "text-billboard");
    EXPECT_NEAR(countPixels(*picture, [](Pixel p) { return p.r > 150 && p.g > 150 && p.b < 100; }),
                once, once / 5);
}

} // namespace
} // namespace zoDMG

namespace zoDMG {
namespace {

TEST_F(PrintScene, AnEditedMeshIsDrawnFromItsNewGeometryAndAnUndoBringsTheOldBack)
{
    zoDMD::Object* box = addBox({-1, -1, 0}, {1, 1, 1});
    const auto drawnBounds = [&] {
        documentDraw.draw();
        hyLinear::Range3d bounds;
        for (const zoGR::DrawItem& item : drawSystem.items()) {
            if (item.owner == documentDraw.getDraw(box) && item.hasTriangles())
                bounds.include(item.bounds());
        }
        return bounds;
    };
    EXPECT_NEAR(drawnBounds().max.z, 1, 1e-6);
    box->find<zoDMD::WFTMesh>()->setMesh(meshes::box({-1, -1, 0}, {1, 1, 3}));
    EXPECT_NEAR(drawnBounds().max.z, 3, 1e-6);
    history.undo();
    EXPECT_NEAR(drawnBounds().max.z, 1, 1e-6);
}

} // namespace
} // namespace zoDMG

#include "Weft/CompactMeshes.h"

namespace zoDMG {
namespace {

TEST_F(PrintScene, AMeshThatNeedsRepairShowsItsErrors)
{
    ASSERT_TRUE(gl.isCurrent());
    // A box without its top: open edges all round.
    hyGeom::CompactMesh open = compact::box({-1, -1, 0}, {1, 1, 1});
    auto& triangles = open.getTriangles();
    triangles.erase(std::remove_if(triangles.begin(), triangles.end(),
                                   [&](const hyGeom::MeshTriangle& t) {
                                       for (int corner : t) {
                                           if (open.getVertices()[corner].z < 0.5f)
                                               return false;
                                       }
                                       return true;
                                   }),
                    triangles.end());
    zoDMD::Object* box = document.addMesh("open", zoWFT::fromCompactMesh(open));
    history.clear();
    ASSERT_TRUE(box->find<zoDMD::WFTMesh>()->needsRepair());
    select(box);

    auto policy =
        hy::dynamicCast<VDTMeshDrawPolicy>(documentDraw.getDrawPolicy(typeid(VDTMeshDraw)));
    policy->setShowErrorsMode(true);
    documentDraw.draw();
    int faces = 0, boundaries = 0;
    for (const zoGR::DrawItem& item : drawSystem.items()) {
        if (item.owner != documentDraw.getDraw(box))
            continue;
        if (item.hasTriangles() && dynamic_cast<const VDTShader*>(item.shader.get())) {
            ++faces;
            // The repair colour wins over the selection's.
            EXPECT_EQ(item.color, (hyUtil::Color{1.0f, 0.33f, 0.33f, 1.0f}));
            EXPECT_TRUE(item.hasTag(zoSupport::VDTModelErrorTag));
            EXPECT_TRUE(item.active);
        } else if (item.debugString == "WFT boundary") {
            ++boundaries;
            EXPECT_FALSE(item.hasTriangles());
            EXPECT_FALSE(item.pickable);
            EXPECT_FALSE(item.hasTag(zoSupport::VDTModelErrorTag));
        }
    }
    EXPECT_GE(faces, 1);
    EXPECT_GE(boundaries, 1);

    // Seen from above, through the open top, the rim shows in red.
    lookDown(4);
    const auto picture = render();
    keepPicture(*picture, "open-box-errors");
    EXPECT_GT(countPixels(*picture, [](Pixel p) { return p.r > 200 && p.g < 60 && p.b < 60; }),
              200);
}

} // namespace
} // namespace zoDMG

namespace zoDMG {
namespace {

TEST_F(PrintScene, WireframeModeOutlinesTheTriangles)
{
    ASSERT_TRUE(gl.isCurrent());
    zoDMD::Object* box = addBox({-1, -1, 0}, {1, 1, 1});
    lookDown(4);
    const auto plain = render();
    hy::dynamicCast<VDTMeshDrawPolicy>(documentDraw.getDrawPolicy(typeid(VDTMeshDraw)))
        ->setWireframeMode(true);
    EXPECT_TRUE(documentDraw.getDraw(box)->isModified());
    const auto outlined = render();
    keepPicture(*outlined, "wireframe");

    int outlines = 0;
    for (const zoGR::DrawItem& item : drawSystem.items()) {
        if (item.owner != documentDraw.getDraw(box) || !item.shader)
            continue;
        if (item.shader->rasterizerState().polygonMode == zoGR::PolygonMode::Outline) {
            ++outlines;
            EXPECT_FALSE(item.active);
        }
    }
    EXPECT_GE(outlines, 1);
    // The diagonal of the top face now shows, lighter and yellower than the face.
    const auto yellower = [](Pixel p) { return p.r > 170 && p.b < p.r - 20; };
    const auto diagonal = [&](const hyImage::TypedImage<hyImage::Byte4>& picture) {
        int count = 0;
        for (int i = -50; i <= 50; ++i) {
            for (int j = -1; j <= 1; ++j) {
                count += yellower(picture.at(kWidth / 2 + i + j, kHeight / 2 - i)) ||
                         yellower(picture.at(kWidth / 2 + i + j, kHeight / 2 + i));
            }
        }
        return count;
    };
    EXPECT_EQ(diagonal(*plain), 0);
    EXPECT_GT(diagonal(*outlined), 30);
}

} // namespace
} // namespace zoDMG
