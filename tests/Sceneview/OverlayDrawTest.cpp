// The modelling plane, markers and text, drawn apart from the document and over it.
#include "PrintScene.h"
#include "Render/Items/Text.h"
#include "Sceneview/Overlays/Billboard.h"
#include "Sceneview/Overlays/ImageAffordance.h"
#include "Sceneview/Planes/ModelingPlanesDraw.h"
#include "Sceneview/Planes/ModelingPlanesFromView.h"

#include <cwchar>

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
