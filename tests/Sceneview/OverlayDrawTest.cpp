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

TEST_F(PrintScene, TheModelingPlaneIsSeenWhereItLiesWhileItIsVisible)
{
    ASSERT_TRUE(gl.isCurrent());
    ModelingPlanes planes;
    planes.setPlane(hyLinear::Plane({1, 2, 0.5}, hyLinear::Normal::unitX));
    hyGeom::Camera camera;
    camera.setViewport({{0, 0}, {kWidth, kHeight}});
    camera.setFrustum({true, {{-2, -2}, {2, 2}}, {1, 100}});
    camera.lookAt({1, 2, 50}, {1, 2, 0}, hyLinear::Vector::unitY);
    document.camera().get() = camera;
    // Seen from above, it turns to face up, where it is.
    ModelingPlanesFromView follower(planes, document.camera());
    ModelingPlanesDraw draw(&planes);

    const auto tinted = [&] {
        draw.draw();
        const auto picture = render();
        keepPicture(*picture, "modeling-plane");
        return countPixels(*picture, [](Pixel p) { return p.b > p.r + 4; });
    };
    // Its tile is a faint blue grid over the whole of its rectangle, 60 pixels to the cm.
    const hyLinear::ParamPlane& plane = planes.getParamPlane();
    const double area = plane.u.length() * plane.v.length() * 60 * 60;
    EXPECT_NEAR(tinted(), std::min(area, double(kWidth * kHeight)), 0.1 * area);
    planes.setVisibility(false);
    EXPECT_EQ(tinted(), 0);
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
