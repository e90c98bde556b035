// The programs of the print-preparation looks, each checked in the pixels it gives, and the
// outlines and error display drawn with them.
#include "PrintScene.h"
#include "Render/Device/DeviceContext.h"
#include "Shapes/Mesh/Construct.h"
#include "Support/CompactMeshes.h"
#include "Weft/CompactMeshes.h"

namespace zoDMG {
namespace {

using namespace zoGR::testing;
using hyLinear::Normal;
using hyLinear::Point;
using hyLinear::Vector;

// Looking straight down at a flat square of the given look, 0.3 cm across the frame's height.
class PrintLooks : public PrintDraws {
protected:
    // 0.3 cm over 240 pixels makes 800 pixels to the centimetre. The square below is 0.3 cm wide,
    // so it fills the height of the frame and the middle 240 of its 320 columns.
    PrintLooks() { lookDown(0.3); }

    // Centred on the z axis at z = 0.5. The first side runs along x and the second along y, so the
    // front faces up, towards the camera.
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
        // Starts at parameters (-1, -1) and doubles both sides, which puts (0, 0, 0.5) in the
        // middle of the square. The centre pixel therefore stays on it however the normal is
        // tilted.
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
        // 240 / 0.3 gives 800 pixels per centimetre. Rows count downwards, so y is subtracted: the
        // point (0.01, 0.0375) lies 8 columns right of the centre and 30 rows above it.
        const double pixelsPerCm = kHeight / 0.3;
        return picture.at(int(kWidth / 2 + x * pixelsPerCm), int(kHeight / 2 - y * pixelsPerCm));
    }
};

TEST_F(PrintLooks, TheFilamentLookLightsFacetsFromTwoFixedDirections)
{
    ASSERT_TRUE(gl.isCurrent());
    // Both normals have a positive z, so the turned square can still be seen from above. This one
    // points straight at the first light.
    const Normal toFirstLight = Normal(0.823363, 0.526204, 0.212563);
    const Normal awayFromBoth = Normal(0.219, -0.638, 0.731); // square to both lights
    const auto look = hy::make<VDTFDMShader>();
    // The two values bracket the shading: 191 is about 0.75 of full white, facing a light, and 51
    // is 0.2 of it, what remains where neither light reaches.
    EXPECT_TRUE(near(centre(*renderAlone(look, facing(toFirstLight))), 191, 191, 191, 3));
    EXPECT_TRUE(near(centre(*renderAlone(look, facing(awayFromBoth))), 51, 51, 51, 3));
}

TEST_F(PrintLooks, TheResinLookReflectsTheSphereMap)
{
    ASSERT_TRUE(gl.isCurrent());
    const auto look = hy::make<VDTDLPShader>();
    look->text.setImageKey(namedImage("Veldt/SphereMap.png"));
    // Halving green alone shows that the base colour multiplies the map channel by channel: red
    // and blue must come through unchanged and green at half its value.
    look->baseColor.set({1, 0.5f, 1, 1});
    const auto map = hy::dynamicCast<hyImage::TypedImage<hyImage::Byte4>>(
        zoRES::imageOf(namedImage("Veldt/SphereMap.png")));
    ASSERT_TRUE(map);
    // Straight back from a face square to the view: the middle of the map.
    const Pixel middle = map->at(map->width() / 2, map->height() / 2);
    const Pixel seen = centre(*renderAlone(look, square()));
    EXPECT_TRUE(near(seen, middle.r, middle.g / 2, middle.b, 4))
        << int(seen.r) << " " << int(seen.g) << " " << int(seen.b);

    // A face tilted up by an angle reflects the view upwards, onto the map at sin(angle) / 2 above
    // its middle, where up in the view is up in the picture of the map.
    look->baseColor.set({1, 1, 1, 1});
    // At 45 degrees sin(tilt) / 2 is about 0.354, so the upper row lies at 0.146 of the height. In
    // a map of 256 rows that is row 37, and its mirror image below is row 218.
    const double tilt = 0.25 * hyLinear::kPi;
    const int above = int((0.5 - std::sin(tilt) / 2) * map->height()),
              below = map->height() - 1 - above;
    const auto texel = [&](int row) { return map->at(map->width() / 2, row); };
    const auto brightness = [](Pixel p) { return p.r + p.g + p.b; };
    // If the two texels were alike, a map used upside down would pass the checks below, so the
    // case stops here unless they differ clearly.
    ASSERT_GT(std::abs(brightness(texel(above)) - brightness(texel(below))), 30)
        << "the map looks the same either way up";
    // Tilts the square up and then down. Each tilt must find its own row, which settles the
    // direction as well as the distance from the middle.
    for (const auto& [up, row] : {std::pair{1.0, above}, std::pair{-1.0, below}}) {
        const Pixel tilted =
            centre(*renderAlone(look, facing(Normal(0, up * std::sin(tilt), std::cos(tilt)))));
        EXPECT_TRUE(near(tilted, texel(row).r, texel(row).g, texel(row).b, 8))
            << up << ": " << int(tilted.r) << " " << int(tilted.g) << " " << int(tilted.b)
            << " where the map has " << int(texel(row).r) << " " << int(texel(row).g) << " "
            << int(texel(row).b);
    }
}

TEST_F(PrintLooks, OverhangsShowAWorldSpaceChecker)
{
    ASSERT_TRUE(gl.isCurrent());
    const auto look = hy::make<VDTOverhangShader>();
    // Pure red and pure blue, so that a pixel tells at once which of the two colours it took.
    look->color0.set({1, 0, 0, 1});
    look->color1.set({0, 0, 1, 1});
    const auto picture = renderAlone(look, square());
    keepPicture(*picture, "overhang-checker");
    // 0.0375 is the middle of a period of 0.075, 0.01 lies in its outer quarter.
    EXPECT_TRUE(near(at(*picture, 0.0375, 0.0375), 0, 0, 255, 8));
    // The checker compares the two axes: both in the middle half or both in the outer quarters
    // give the second colour, one of each gives the first. Here x is outer and y is in the middle,
    // hence red.
    EXPECT_TRUE(near(at(*picture, 0.01, 0.0375), 255, 0, 0, 8));
    // Below zero the pattern goes on without a mirror: -0.065 plus one period of 0.075 is 0.01,
    // which is again in the outer quarter.
    EXPECT_TRUE(near(at(*picture, 0.0375, -0.065), 255, 0, 0, 8));
    EXPECT_TRUE(near(at(*picture, 0.01, 0.01), 0, 0, 255, 8));
}

TEST_F(PrintLooks, TheFixedLookIsLitByTwoTintedLightsAndTheItemColour)
{
    ASSERT_TRUE(gl.isCurrent());
    auto mesh = square();
    // Gives the square normals to be lit by. It is flat, so they all point along z, straight at
    // the viewer. renderAlone() sets no item colour, so the default one enters the expected pixel.
    hyGeom::meshComputeNormals(*mesh);
    const auto look = hy::make<VDTFixShader>();
    const Pixel seen = centre(*renderAlone(look, mesh));
    // 0.67 of (0.983, 0.997, 0.981) for a face square to the view.
    EXPECT_TRUE(near(seen, 168, 170, 167, 3))
        << int(seen.r) << " " << int(seen.g) << " " << int(seen.b);
}

// The first render makes whatever programs the scene and the look need. Three more shader objects
// of the same class must then add none, so programs go by the look and not by the shader object.
TEST_F(PrintLooks, EveryDrawOfALookSharesOneProgram)
{
    ASSERT_TRUE(gl.isCurrent());
    renderAlone(hy::make<VDTFDMShader>(), square());
    const size_t programs = drawSystem.getRenDeviceContext().programCount();
    for (int i = 0; i < 3; ++i)
        renderAlone(hy::make<VDTFDMShader>(), square());
    EXPECT_EQ(drawSystem.getRenDeviceContext().programCount(), programs);
}

// A box without its top: open edges all round.
zoDMD::Object* addOpenBox(zoDMD::Document& document, const Point& min, const Point& max)
{
    // Drops each triangle whose corners all lie within 0.01 of the top. A side triangle keeps a
    // corner at the bottom and stays, provided that the box is higher than 0.01.
    hyGeom::CompactMesh open = compact::box(min, max);
    auto& triangles = open.getTriangles();
    const float top = float(max.z) - 0.01f;
    triangles.erase(std::remove_if(triangles.begin(), triangles.end(),
                                   [&](const hyGeom::MeshTriangle& t) {
                                       for (int corner : t) {
                                           if (open.getVertices()[corner].z < top)
                                               return false;
                                       }
                                       return true;
                                   }),
                    triangles.end());
    // Unlike addBox(), this leaves the step in the history, so a case that wants a clean history
    // clears it afterwards.
    return document.addMesh("open", zoWFT::fromCompactMesh(open));
}

// The policy on top of the stack, which must be a VDTMeshDrawPolicy since the cast is not checked.
// The reference is good for as long as something holds that policy.
VDTMeshDrawPolicy& policyOf(DocumentDraw& documentDraw)
{
    return *hy::dynamicCast<VDTMeshDrawPolicy>(documentDraw.getDrawPolicy(typeid(VDTMeshDraw)));
}

// Seen from above, through the open top, the rim in red.
int redRimPixels(const hyImage::TypedImage<hyImage::Byte4>& picture)
{
    return countPixels(picture, [](Pixel p) { return p.r > 200 && p.g < 60 && p.b < 60; });
}

// Recognises the items by their debug string alone. If the draw gives them another name, this
// count falls to 0, so both must change together.
int boundaryItems(const zoGR::DrawSystem& system, const void* owner)
{
    int count = 0;
    for (const zoGR::DrawItem& item : system.items())
        count += item.owner == owner && item.debugString == "WFT boundary";
    return count;
}

// The box is selected as well as open, so that the repair colour and the selection colour compete.
// Its items fall into two kinds: the faces, tagged as errors and active, and the boundary lines,
// which have no tag and cannot be picked.
TEST_F(PrintScene, AMeshThatNeedsRepairShowsItsErrors)
{
    ASSERT_TRUE(gl.isCurrent());
    zoDMD::Object* box = addOpenBox(document, {-1, -1, 0}, {1, 1, 1});
    history.clear();
    ASSERT_TRUE(box->find<zoDMD::WFTMesh>()->needsRepair());
    select(box);

    policyOf(documentDraw).setShowErrorsMode(true);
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

    lookDown(4);
    const auto picture = render();
    keepPicture(*picture, "open-box-errors");
    // At 60 pixels per centimetre the rim is a square with sides of 120 pixels, about 480 pixels
    // round. The limit of 200 leaves room for blending.
    EXPECT_GT(redRimPixels(*picture), 200);
}

TEST_F(PrintScene, ASelectedMeshThatNeedsRepairShowsWhereWhateverTheMode)
{
    ASSERT_TRUE(gl.isCurrent());
    zoDMD::Object* open = addOpenBox(document, {-1, -1, 0}, {1, 1, 1});
    zoDMD::Object* whole = addBox({1.5, -1, 0}, {2.5, 1, 1});
    lookDown(4);
    ASSERT_FALSE(policyOf(documentDraw).showErrorsMode());
    // Errors mode stays off throughout. The last row matters as much as the second: selecting the
    // whole mesh must not bring out the rim of the open one beside it.
    const struct {
        zoDMD::Object* selected;
        bool shown;
    } cases[] = {{nullptr, false}, {open, true}, {whole, false}};
    for (const auto& [selected, shown] : cases) {
        selection.clear();
        // Names both meshes, since either may have been selected in the round before and has to
        // drop that look.
        documentDraw.onSelectionModified({SelectionItem(open), SelectionItem(whole)});
        if (selected)
            select(selected);
        const auto picture = render();
        EXPECT_EQ(boundaryItems(drawSystem, documentDraw.getDraw(open)) > 0, shown) << shown;
        EXPECT_EQ(redRimPixels(*picture) > 200, shown) << shown;
        EXPECT_EQ(boundaryItems(drawSystem, documentDraw.getDraw(whole)), 0);
    }
}

// The three looks are switched in turn on one scene: a closed box full of overhangs on the left
// and an open box on the right. Each look has its own test for the pixels that it alone should
// add.
TEST_F(PrintScene, EachInspectionLookChangesThePictureOnlyWhileItIsOn)
{
    ASSERT_TRUE(gl.isCurrent());
    zoDMD::Object* box = addBox({-2.5, -1, 0}, {-0.5, 1, 1});
    // Every face of it counts as an overhang.
    zoWFT::FaceSet faces;
    // The twelve triangles of the box have the even face ids from 0 to 22.
    for (int triangle = 0; triangle < 12; ++triangle)
        faces.insert(2 * triangle);
    auto regions = hy::make<zoSLC::SupportRegions>();
    regions->faceSets.push_back(hy::make<zoSLC::ConnectedFaceSet>());
    regions->faceSets.back()->initWithSwap(faces);
    box->find<zoDMD::VDTMeshState>()->setSupports({regions, nullptr, nullptr});
    addOpenBox(document, {0.5, -1, 0}, {2.5, 1, 1});
    history.clear();
    lookDown(4);
    VDTMeshDrawPolicy& policy = policyOf(documentDraw);

    // The two colours of the overhang checker, each within 8 per channel.
    const auto checkered = [](Pixel p) {
        return near(p, 255, 180, 5, 8) || near(p, 242, 255, 117, 8);
    };
    // Yellowish and bright. The lower bound on green keeps out the red rim of the errors look,
    // where green stays below 60.
    const auto outlined = [](Pixel p) { return p.r > 170 && p.b < p.r - 20 && p.g > 150; };
    const struct {
        const char* name;
        std::function<void(bool)> turn;
        std::function<int(const hyImage::TypedImage<hyImage::Byte4>&)> shows;
    } looks[] = {
        {"overhangs",
         [&](bool on) {
             // This entry calls modified() after its setter, while the other two count on their
             // setters to have the meshes drawn again.
             policy.setShowOverhangs(on);
             policy.modified();
         },
         [&](const auto& picture) { return countPixels(picture, checkered); }},
        {"errors", [&](bool on) { policy.setShowErrorsMode(on); }, redRimPixels},
        {"wireframe", [&](bool on) { policy.setWireframeMode(on); },
         [&](const auto& picture) { return countPixels(picture, outlined); }},
    };

    // The one reference for all three looks. It is taken before any is switched on, so a look that
    // did not go away fully would show in its own round.
    const auto plain = render();
    keepPicture(*plain, "looks-plain");
    for (const auto& [name, turn, shows] : looks) {
        EXPECT_LT(shows(*plain), 20) << name;
        turn(true);
        const auto on = render();
        keepPicture(*on, std::string("looks-") + name);
        EXPECT_GT(shows(*on), 200) << name;
        turn(false);
        const auto off = render();
        int changed = 0;
        // Compares all 76,800 pixels and allows each channel to differ by 1.
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x)
                changed += !near(off->at(x, y), plain->at(x, y).r, plain->at(x, y).g,
                                 plain->at(x, y).b, 1);
        }
        EXPECT_EQ(changed, 0) << name << " has left its mark";
    }
}

TEST_F(PrintScene, WireframeModeOutlinesTheTriangles)
{
    ASSERT_TRUE(gl.isCurrent());
    zoDMD::Object* box = addBox({-1, -1, 0}, {1, 1, 1});
    lookDown(4);
    const auto plain = render();
    hy::dynamicCast<VDTMeshDrawPolicy>(documentDraw.getDrawPolicy(typeid(VDTMeshDraw)))
        ->setWireframeMode(true);
    // Checked before the next render, which would draw the box and clear the mark. The setter by
    // itself must have marked it.
    EXPECT_TRUE(documentDraw.getDraw(box)->isModified());
    const auto outlined = render();
    keepPicture(*outlined, "wireframe");

    int outlines = 0;
    for (const zoGR::DrawItem& item : drawSystem.items()) {
        if (item.owner != documentDraw.getDraw(box) || !item.shader)
            continue;
        // Outlines are told by the polygon mode of their shader. They must not be active here,
        // because active items also go to the world of the selection.
        if (item.shader->rasterizerState().polygonMode == zoGR::PolygonMode::Outline) {
            ++outlines;
            EXPECT_FALSE(item.active);
        }
    }
    EXPECT_GE(outlines, 1);
    // The diagonal of the top face now shows, lighter and yellower than the face.
    const auto yellower = [](Pixel p) { return p.r > 170 && p.b < p.r - 20; };
    // Counts along both diagonals, three pixels wide, because the face may be split either way.
    // With i up to 50 the walk stays inside the edges, which lie 60 pixels from the centre, so
    // only the inner line can count.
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
