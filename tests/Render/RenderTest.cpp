// Rendering offscreen with the device's own OpenGL and reading the pixels back.
#include "Render/Device/DeviceContext.h"
#include "Render/DrawSystem.h"
#include "Render/Graph/Nodes.h"
#include "Render/OffscreenContext.h"
#include "Render/Passes/Editors.h"
#include "Render/Pixels.h"
#include "Render/Shaders/StockShaders.h"
#include "Shapes/Mesh/Construct.h"
#include "Support/CompactMeshes.h"

#include <gmock/gmock.h>

#include <cmath>

namespace zoGR {
namespace {

using namespace testing;
using hyLinear::Normal;
using hyLinear::Plane;
using hyLinear::Point;

// 200 pixels across the frustum's 4 cm make 50 pixels per cm. These two and the frustum have to
// change together, or the expected areas and positions no longer fit.
constexpr int kSize = 200;          // pixels
constexpr double kPixelsPerCm = 50; // of the orthographic camera below
constexpr int kBackground = 64;     // grey, in each channel

// The constructor builds the graph once. A test then emits items through a Draw, calls render()
// and looks at single pixels or counts them. Each test first asserts that the context is current,
// since the pixels come from OpenGL.
class Rendering : public ::testing::Test {
protected:
    Rendering()
    {
        // Looking straight down at the origin, 4 cm across.
        hyGeom::Camera camera;
        camera.setViewport({{0, 0}, {kSize, kSize}});
        // With the eye at z = 50 and depths from 1 to 100, what lies between z = 49 and z = -50 is
        // seen.
        camera.setFrustum({true, {{-2, -2}, {2, 2}}, {1, 100}});
        camera.lookAt({0, 0, 50}, {0, 0, 0}, hyLinear::Vector::unitY);
        m_camera.setCamera(camera);

        auto states = system.createRenderTarget("Target");
        m_target = &states->firstState();
        GraphEditor editor(system.getGraph());
        // The two lists share one store and differ in the depth interaction they accept, so an
        // item can't be in both and be drawn twice.
        world = &editor.add<ListWorld>("World", &system.store(), [](const DrawItem& item) {
            return item.space == Space::World && item.depthInteraction == DepthInteraction::Normal;
        });
        auto& xRayWorld =
            editor.add<ListWorld>("XRayWorld", &system.store(), [](const DrawItem& item) {
                return item.depthInteraction == DepthInteraction::XRay;
            });
        // The order matters: clearing comes first, then the normal items, then the x-ray ones,
        // which are compared with the depth that the normal ones left.
        m_target->appendState(editor, editor.add<ClearNode>("Clear", kBackgroundColor()));
        editor.add<RenderNode>("Render").appendTo(editor, m_target->lastState(), *world, m_camera);
        // Active items are seen whole through the others.
        XRayEditor xRay(system);
        xRay.setBehindFilter([](const DrawItem& item) { return !item.active; });
        xRay.add(*m_target, xRayWorld, m_camera);
        hyRen::FBOInfo info;
        info.width = info.height = kSize;
        // Without depth the cube could not hide the x-ray square behind its top face.
        info.depth = true;
        m_target->setFBO(DrawSystem::createFBOKey(info));
    }

    static hyUtil::Color kBackgroundColor()
    {
        // Dividing by 255 brings the clear colour back to exactly 64 in an 8-bit channel, the
        // value that the tests compare with.
        const float grey = kBackground / 255.0f;
        return {grey, grey, grey, 1};
    }

    // Emitted items stay until they are replaced, so this can be called for several frames without
    // emitting again.
    hy::Reference<hyImage::TypedImage<hyImage::Byte4>> render()
    {
        system.draw(*m_target);
        return system.getRenDeviceContext().frameBuffer(m_target->getFBO()).readBack();
    }

    // 2 cm deep and twice as wide as given, at a height, facing the camera.
    static hy::Reference<hyGeom::CompactMesh> square(double z, double halfWidth = 1)
    {
        // The first direction crossed with the second points to +z, which turns the front to the
        // camera.
        auto mesh = hy::make<hyGeom::CompactMesh>();
        hyGeom::constructRectangle(hyLinear::ParamPlane(Point(-halfWidth, -1, z),
                                                        hyLinear::Vector(2 * halfWidth, 0, 0),
                                                        hyLinear::Vector(0, 2, 0)),
                                   *mesh);
        return mesh;
    }

    void emitCube(const hy::Reference<Shader>& shader, const hyUtil::Color& color,
                  const hyLinear::AffineMatrix& placement = {})
    {
        // A new Draw for the same context and owner replaces what the last one emitted. The
        // clipping test relies on this: an uncut cube left from the round before would fill the
        // whole area again.
        Draw draw(context, this);
        draw.setColor(color);
        draw.setShader(shader);
        draw.setTransform(placement);
        draw.setMesh(cube);
        draw.emit();
    }

    // Declared before the system, so the context is current when the system is built and, as
    // members are destroyed in reverse, still current when it is torn down.
    testing::OffscreenContext gl;
    DrawSystem system;
    DrawContext context{system, system.allocateID()};
    ListWorld* world = nullptr;
    // Seen from above it covers 2 by 2 cm, the pixels from 50 to 150 in both directions, with its
    // top face at z = 2.
    const hy::Reference<const hyGeom::CompactMesh> cube =
        hy::make<hyGeom::CompactMesh>(compact::box({-1, -1, 0}, {1, 1, 2}));

    CameraNode m_camera;

private:
    RenderTargetNode* m_target = nullptr;
};

TEST_F(Rendering, AnOrthographicCubeCoversItsAreaAndClippingPlanesCutIt)
{
    ASSERT_TRUE(gl.isCurrent());
    const auto red = [](Pixel p) { return near(p, 255, 0, 0); };
    // 100 by 100 pixels make 10,000. The tolerance is 400, about one pixel along each of the four
    // sides.
    const int area = int(2 * kPixelsPerCm * 2 * kPixelsPerCm);
    const int edge = int(4 * 2 * kPixelsPerCm); // pixels that a rounding may give or take

    emitCube(hy::make<SolidColorShader>(hyUtil::Color::red), hyUtil::Color::white);
    const auto whole = render();
    keepPicture(*whole, "render-cube");
    EXPECT_NEAR(countPixels(*whole, red), area, edge);

    // Each keeps the side that its normal points to.
    const struct {
        // The planes of one case cut together. Keeping x above 0 leaves half of the cube, x above
        // 0.5 leaves 0.5 of its 2 cm, and x above 0 with y below 0 leaves one quadrant.
        std::vector<Plane> planes;
        double share;
    } cuts[] = {
        {{Plane(Point(0, 0, 0), Normal::unitX)}, 0.5},
        {{Plane(Point(0.5, 0, 0), Normal::unitX)}, 0.25},
        {{Plane(Point(0, 0, 0), Normal::unitX), Plane(Point(0, 0, 0), -Normal::unitY)}, 0.25}};
    for (const auto& [planes, share] : cuts) {
        // A new shader for each case, since planes added to a shared one would pile up.
        const auto shader = hy::make<SolidColorShader>(hyUtil::Color::red);
        for (const Plane& plane : planes)
            shader->clippingPlanes().add(plane);
        emitCube(shader, hyUtil::Color::white);
        const auto clipped = render();
        EXPECT_NEAR(countPixels(*clipped, red), share * area, edge) << share;
        // Nothing else is drawn in place of what is cut away.
        EXPECT_EQ(countPixels(*clipped, differsFrom(kBackground, kBackground, kBackground)),
                  countPixels(*clipped, red));
    }
}

TEST_F(Rendering, TheItemColourMultipliesAStockShaderAndStandsAloneWithout)
{
    ASSERT_TRUE(gl.isCurrent());
    // The top face is square to the camera, so the solid look shows its colour unchanged.
    emitCube(hy::make<SolidColorShader>(hyUtil::Color{1, 1, 0}), hyUtil::Color{0.5f, 1, 1});
    // Multiplied per channel, (1, 1, 0) and (0.5, 1, 1) give (0.5, 1, 0), that is 128, 255, 0.
    auto picture = render();
    const Pixel centre = picture->at(kSize / 2, kSize / 2);
    EXPECT_TRUE(near(centre, 128, 255, 0))
        << int(centre.r) << " " << int(centre.g) << " " << int(centre.b);

    emitCube(nullptr, hyUtil::Color{0, 0.5f, 1});
    picture = render();
    EXPECT_TRUE(near(picture->at(kSize / 2, kSize / 2), 0, 128, 255));
}

TEST_F(Rendering, TranslucentItemsBlendOverWhatIsBehind)
{
    ASSERT_TRUE(gl.isCurrent());
    // Half of 255 and half of 64 make 159. The cube's bottom face lies under the top one but must
    // not blend as well: two layers would give about 207.
    emitCube(hy::make<SolidColorShader>(hyUtil::Color{1, 1, 1, 0.5f}), hyUtil::Color::white);
    const Pixel centre = render()->at(kSize / 2, kSize / 2);
    EXPECT_TRUE(
        near(centre, (255 + kBackground) / 2, (255 + kBackground) / 2, (255 + kBackground) / 2, 4));
}

TEST_F(Rendering, TranslucentItemsAreDrawnFromFarToNearInWhateverOrderTheyCame)
{
    ASSERT_TRUE(gl.isCurrent());
    const struct {
        double z;
        hyUtil::Color color;
    } nearOne{1.5, {1, 0, 0, 0.5f}}, farOne{0.5, {0, 0, 1, 0.5f}};
    // The blue one over the background, then the red one over both.
    const double r = 0.5 * 255 + 0.25 * kBackground, g = 0.25 * kBackground,
                 b = 0.25 * 255 + 0.25 * kBackground;
    // The expected colour is about 143, 16, 79. Blending in the wrong order would swap red and
    // blue, so the case that emits the near square first fails unless the items are sorted.
    for (const bool nearFirst : {true, false}) {
        Draw draw(context, this);
        for (const auto& one :
             nearFirst ? std::vector{nearOne, farOne} : std::vector{farOne, nearOne}) {
            // What is set here holds for the next emit and leaves the item emitted before it
            // alone.
            draw.setShader(hy::make<SolidColorShader>(one.color));
            draw.setMesh(square(one.z));
            draw.emit();
        }
        const auto picture = render();
        keepPicture(*picture, nearFirst ? "translucent-near-first" : "translucent-far-first");
        const Pixel centre = picture->at(kSize / 2, kSize / 2);
        EXPECT_TRUE(near(centre, int(r), int(g), int(b), 4))
            << nearFirst << ": " << int(centre.r) << " " << int(centre.g) << " " << int(centre.b);
    }
}

TEST_F(Rendering, XRayItemsShowFaintWhereTheSceneHidesThemAndWholeElsewhere)
{
    ASSERT_TRUE(gl.isCurrent());
    // Has to equal the share that the x-ray pass gives a hidden item: 0.35 of blue over red makes
    // about 165, 0, 89.
    constexpr float kFade = 0.35f;
    // 1.4 cm from the centre is pixel 170, beyond the cube's edge at 150 but inside the square,
    // which reaches 1.8 cm, to 190.
    const int middle = kSize / 2, beside = kSize / 2 + int(1.4 * kPixelsPerCm);
    const struct {
        bool active;
        int r, b; // where the cube hides it
    } cases[] = {{false, int((1 - kFade) * 255), int(kFade * 255)}, {true, 0, 255}};
    for (const auto& [active, r, b] : cases) {
        Draw draw(context, this);
        draw.setShader(hy::make<SolidColorShader>(hyUtil::Color::red));
        draw.setMesh(cube);
        draw.emit();
        // Through the middle of the cube, and out of it on both sides.
        draw.setDepthInteraction(DepthInteraction::XRay);
        draw.setActive(active);
        draw.setShader(hy::make<SolidColorShader>(hyUtil::Color::blue));
        // At z = 1 the square runs halfway up through the cube, whose top face at z = 2 hides its
        // middle.
        draw.setMesh(square(1, 1.8));
        draw.emit();
        const auto picture = render();
        keepPicture(*picture, active ? "x-ray-active" : "x-ray");
        const Pixel hidden = picture->at(middle, middle);
        EXPECT_TRUE(near(hidden, r, 0, b, 4))
            << active << ": " << int(hidden.r) << " " << int(hidden.g) << " " << int(hidden.b);
        EXPECT_TRUE(near(picture->at(beside, middle), 0, 0, 255)) << active;
    }
}

TEST_F(Rendering, AnOverlayOnTheSameTrianglesPassesTheDepthTest)
{
    ASSERT_TRUE(gl.isCurrent());
    Draw draw(context, this);
    draw.setMesh(cube);
    draw.setShader(hy::make<LambertShader>(hyUtil::Color::white));
    draw.emit();
    // Both items have the same depth at each pixel, so blue shows only if equal depth passes and
    // both shaders place the triangles exactly alike.
    draw.setShader(hy::make<SolidColorShader>(hyUtil::Color::blue));
    draw.emit();
    EXPECT_TRUE(near(render()->at(kSize / 2, kSize / 2), 0, 0, 255));
}

TEST_F(Rendering, GeometryIsSentOnceWhateverTheFrames)
{
    ASSERT_TRUE(gl.isCurrent());
    const auto sphere = hy::make<hyGeom::CompactMesh>();
    // 400,000 triangles.
    hyGeom::constructTruncatedCone({Point(0, 0, 0), hyLinear::Vector(0, 0, 1)}, 1, 0.5, 100000,
                                   *sphere);
    Draw draw(context, this);
    draw.setShader(hy::make<LambertShader>(hyUtil::Color::white));
    draw.setMesh(sphere);
    draw.emit();
    render();
    const size_t sent = system.getRenDeviceContext().uploadedBytes();
    // Three corners of 4 bytes for each triangle, 4.8 million bytes, is a lower bound. It keeps
    // the comparison at the end from passing with a counter that stays at 0.
    EXPECT_GT(sent, size_t(sphere->getNumTriangles()) * 3 * 4);
    // Turning the view sends nothing again.
    for (int frame = 0; frame < 10; ++frame) {
        hyGeom::Camera camera = m_camera.getCamera();
        // The eye circles the y axis at a distance of 50, starting from the fixture's own view,
        // and is never in line with the up vector.
        camera.lookAt({50 * std::sin(frame * 0.3), 0, 50 * std::cos(frame * 0.3)}, {0, 0, 0},
                      hyLinear::Vector::unitY);
        m_camera.setCamera(camera);
        render();
    }
    EXPECT_EQ(system.getRenDeviceContext().uploadedBytes(), sent);
}

} // namespace
} // namespace zoGR
