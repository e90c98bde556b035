/*
 * Checks images, affordances and dashed lines drawn over the scene, by reading back the items they
 * emit. The fixture writes two small images to a temporary directory and describes them in a
 * library, so image names go through the real loader. Tests then draw with a context of a known
 * ID, collect the items by that ID and measure their bounds through the camera. Moving the camera
 * and measuring again shows whether a size is fixed in pixels or in the world.
 */
#include "PickingScene.h"
#include "Resources/Library/Library.h"
#include "Resources/Loader.h"
#include "Sceneview/Overlays/Billboard.h"
#include "Sceneview/Overlays/DashedLine.h"
#include "Sceneview/Overlays/ImageAffordance.h"
#include "Sceneview/Overlays/ScreenSpace.h"
#include "Support/TemporaryDirectory.h"

namespace zoDMG {
namespace {

using hyLinear::Normal;
using hyLinear::Point;
using hyLinear::Vector;

// Finds the resource libraries in the given directory.
struct SandboxIO : zoRES::DesktopImageIO {
    explicit SandboxIO(std::string directory) : directory(std::move(directory)) {}
    std::wstring getResourceDirectory() override { return hyString::asIString(directory); }
    std::string directory;
};

// A library "Marks" with a 32 x 16 and a 10 x 40 image, and a set that has no highlight look.
hy::Reference<zoRES::Library> marks()
{
    using namespace zoRES;
    // The two images differ in width, 32 against 10, so a test can tell by the width alone which
    // one was chosen.
    const List<Image> images{hy::make<Image>("", "wide", "wide.png", ""),
                             hy::make<Image>("", "tall", "tall.png", "")};
    // The set refers to its images by name. It leaves out the highlight look on purpose, for the
    // test of the fallback.
    const List<ImageSet> sets{hy::make<ImageSet>(
        "handle", std::vector<ImageItem>{{"default", "wide"}, {"selected", "tall"}})};
    return hy::make<Library>("Marks", Library::Type::resource, NameMap<CursorLibrary>(),
                             asMap(List<ImageLibrary>{hy::make<ImageLibrary>("", images)}),
                             asMap(sets), NameMap<ToolBar>());
}

class Overlays : public PickingScene {
protected:
    Overlays()
    {
        for (const auto& [name, width, height] :
             {std::tuple{"wide.png", 32, 16}, {"tall.png", 10, 40}}) {
            auto image = hy::make<zoRES::Byte4Image>(width, height);
            std::fill_n(image->pixels(), image->pixelCount(), hyImage::Byte4{200, 10, 10, 255});
            const auto bytes = imageIO.encodePNG(image);
            // The path has to match the library's name and the file names given in marks(), or the
            // loader won't find the images.
            root.write(std::string("Marks/") + name, std::string(bytes.begin(), bytes.end()));
        }
        loader.mergeLibrary(marks());
        // Perspective, looking down at the origin from 20 cm.
        camera().setFrustum({false, {{-0.5, -0.5}, {0.5, 0.5}}, {1, 1000}});
        camera().lookAt({0, 0, 20}, {}, Vector::unitY);
    }

    hyGeom::Camera& camera() { return document.camera().get(); }

    // Filters by draw ID, so items that the scene itself draws don't count. The pointers lead into
    // the draw system's own items, so tests collect them anew after drawing.
    std::vector<const zoGR::DrawItem*> emitted() const
    {
        std::vector<const zoGR::DrawItem*> found;
        for (const zoGR::DrawItem& item : drawSystem.items()) {
            if (item.drawID == kID)
                found.push_back(&item);
        }
        return found;
    }

    // The width and height on screen, and the centre, of the item's bounds: for an item square to
    // a camera that looks down -z.
    std::tuple<double, double, hyLinear::Point2> onScreen(const zoGR::DrawItem& item)
    {
        // The bounds are asked for at each call, so an item that adapts to the camera is measured
        // as the camera now stands. Projecting two opposite corners gives the true size just when
        // both lie at the same depth. Screen y runs against world y, hence the absolute values.
        const hyLinear::Range3d bounds = item.bounds();
        hyLinear::Point2 low, high;
        EXPECT_TRUE(camera().project(bounds.min, low));
        EXPECT_TRUE(camera().project(bounds.max, high));
        return {std::abs(high.x - low.x), std::abs(high.y - low.y), low + (high - low) / 2};
    }

    hyLinear::Point2 pixelOf(const Point& point)
    {
        hyLinear::Point2 pixel;
        EXPECT_TRUE(camera().project(point, pixel));
        return pixel;
    }

    static constexpr int kID = 77;
    TemporaryDirectory root;
    // Takes its path from root and is used by loader, so these three have to be declared in this
    // order.
    SandboxIO io{root.path()};
    zoRES::Loader loader{&io};
    Published<zoRES::Loader> publishedLoader{loader};
    zoGR::DrawContext context{drawSystem, kID};
    char source = 0;
};

TEST_F(Overlays, ABillboardKeepsItsPixelSizeAtAnyZoom)
{
    const Point at(1, 2, 3);
    {
        zoGR::Draw draw(context, &source);
        // The point is in the world, but the offset (5, -4) is in pixels, as the check of the
        // centre below shows.
        drawBillboard(draw, loader.createImageKey("Marks/wide", 0), at, Vector(5, -4, 0));
    }
    const auto items = emitted();
    ASSERT_EQ(items.size(), 1u);
    const zoGR::DrawItem& item = *items.front();
    EXPECT_TRUE(zoRES::imageOf(item.image));
    // The item isn't drawn again between the distances. Its bounds have to follow the camera by
    // themselves to stay 32 by 16 pixels.
    for (double distance : {20.0, 60.0, 5.0}) {
        camera().lookAt({1, 2, 3 + distance}, at, Vector::unitY);
        const auto [width, height, centre] = onScreen(item);
        EXPECT_NEAR(width, 32, 1e-6) << distance;
        EXPECT_NEAR(height, 16, 1e-6) << distance;
        EXPECT_TRUE(equivalent(centre, pixelOf(at) + hyLinear::Vector2(5, -4), 1e-6)) << distance;
    }
}

TEST_F(Overlays, AMissingImageEmitsNothingAndLeavesTheDrawAsItWas)
{
    zoGR::Draw draw(context, &source);
    // A setting other than the default, so the check of the space below would notice if a missing
    // image had reset it.
    draw.setSpace(zoGR::Space::Screen);
    const auto mesh = hy::make<hyGeom::CompactMesh>(compact::unitCube());
    // Sets its own mesh, so the item shows which other settings are left on the draw.
    const auto emitOne = [&] {
        draw.setMesh(mesh);
        draw.emit();
    };
    // Tries both kinds of missing image: an empty key, and a name that the library doesn't have.
    drawBillboard(draw, {}, Point(), Vector());
    drawBillboard(draw, loader.createImageKey("Marks/none", 0), Point(), Vector());
    ImageAtPoint("Marks/none", AffordanceAlignment::TopLeft).draw(draw);
    ImageOnPlane("Marks/none", 3, 0.5, 0.5, 0.01)
        .draw(draw, hyLinear::ParamPlane({}, Normal::unitZ, Vector::unitX, Vector::unitY));
    EXPECT_TRUE(emitted().empty());
    emitOne();
    ASSERT_EQ(emitted().size(), 1u);
    EXPECT_EQ(emitted().front()->space, zoGR::Space::Screen);
    EXPECT_FALSE(emitted().front()->transformer);

    // After a billboard the image and the transformer are gone again.
    drawBillboard(draw, loader.createImageKey("Marks/wide", 0), Point(), Vector());
    emitOne();
    // The first cube, the billboard and the second cube.
    ASSERT_EQ(emitted().size(), 3u);
    EXPECT_FALSE(emitted().back()->image);
    EXPECT_FALSE(emitted().back()->transformer);
}

TEST_F(Overlays, AnAffordanceFallsBackToItsDefaultLook)
{
    ImageAtPoint handle("Marks/handle", AffordanceAlignment::Center);
    const auto widthOf = [](const ImageAffordance& affordance) {
        return zoRES::imageOf(affordance.current())->width();
    };
    EXPECT_EQ(widthOf(handle), 32);
    handle.setState(AffordanceState::Selected);
    EXPECT_EQ(widthOf(handle), 10);
    handle.setState(AffordanceState::Highlight);
    EXPECT_EQ(widthOf(handle), 32) << "the set has no highlight";
    handle.setState(AffordanceState::Selected);
    // A value outside the enum leaves the look as it was: the width stays at the 10 of Selected
    // and doesn't fall back to the default 32.
    handle.setState(AffordanceState(7));
    EXPECT_EQ(widthOf(handle), 10);

    const ImageAtPoint plain("Marks/tall", AffordanceAlignment::Center);
    EXPECT_EQ(widthOf(plain), 10) << "a plain image stands in for a set";
}

TEST_F(Overlays, AnImageAlignedAtItsCornerIsShiftedByHalfItsSize)
{
    const Point at(-1, 1, 0);
    // The shift for TopLeft is half of 32 x 16. It moves the centre right and down on screen,
    // which puts the image's top left corner at the point. With the offset of (2, 3) the centre
    // lies (18, 11) pixels from the point.
    for (const auto& [alignment, shift] :
         {std::pair{AffordanceAlignment::Center, hyLinear::Vector2()},
          {AffordanceAlignment::TopLeft, hyLinear::Vector2(16, 8)}}) {
        ImageAtPoint image("Marks/wide", alignment);
        image.setWorldPosition(at);
        image.setScreenOffset(2, 3);
        // Drawing again for the same source replaces the item of the round before, so one item is
        // expected in both rounds.
        zoGR::Draw draw(context, &source);
        image.draw(draw);
        ASSERT_EQ(emitted().size(), 1u);
        const auto [width, height, centre] = onScreen(*emitted().front());
        EXPECT_NEAR(width, 32, 1e-6);
        EXPECT_TRUE(equivalent(centre, pixelOf(at) + hyLinear::Vector2(2, 3) + shift, 1e-6))
            << int(alignment);
    }
}

TEST_F(Overlays, AnImageOnAPlaneGrowsAndRisesWithItsDistance)
{
    // The fractions 0.5 and 0.25 are measured along the plane's axes, whose lengths are 2 and 4,
    // so the image is centred at (1, 1).
    ImageOnPlane image("Marks/wide", 9, 0.5, 0.25, 0.01);
    image.setPlane({{}, Normal::unitZ, Vector(2, 0, 0), Vector(0, 4, 0)});
    image.setRotate(90);
    std::vector<std::pair<double, double>> sizes; // width and lift, in cm
    for (double distance : {20.0, 40.0}) {
        camera().lookAt({1, 1, distance}, {1, 1, 0}, Vector::unitY);
        zoGR::Draw draw(context, &source);
        draw.setLabel(4);
        image.draw(draw);
        ASSERT_EQ(emitted().size(), 1u);
        const zoGR::DrawItem& item = *emitted().front();
        EXPECT_EQ(item.label, 9);
        EXPECT_EQ(item.depthInteraction, zoGR::DepthInteraction::XRay);
        EXPECT_TRUE(zoRES::imageOf(item.image));
        const hyLinear::Range3d bounds = item.bounds();
        // Turned a quarter about its centre (1, 1): the 32 pixels now run along y.
        EXPECT_NEAR(bounds.mid().x, 1, 1e-6);
        EXPECT_NEAR(bounds.mid().y, 1, 1e-6);
        // The ratio is 32 / 16, with the long side along y after the turn.
        EXPECT_NEAR((bounds.max.y - bounds.min.y) / (bounds.max.x - bounds.min.x), 2, 1e-6);
        sizes.push_back({bounds.max.y - bounds.min.y, bounds.min.z});

        // Settings are put back for what the draw emits next.
        draw.setMesh(hy::make<hyGeom::CompactMesh>(compact::unitCube()));
        draw.emit();
        // The label comes back as 0, not as the 4 set before the image was drawn.
        EXPECT_EQ(emitted().back()->label, 0);
        EXPECT_EQ(emitted().back()->depthInteraction, zoGR::DepthInteraction::Normal);
        EXPECT_FALSE(emitted().back()->image);
    }
    // The camera now stands at 40 cm, where a pixel covers twice as much as it did for the first
    // size, hence the division by 2. With 0.02 cm per pixel that makes 32 * 0.02 / 2 = 0.32 cm.
    // The tolerance leaves room for the lift, which brings the image a little closer to the
    // camera.
    EXPECT_NEAR(sizes[0].first, 32 * getScreenSpaceScale({1, 1, 0}) / 2, 0.02 * sizes[0].first);
    EXPECT_GT(sizes[0].second, 0);
    EXPECT_NEAR(sizes[1].first / sizes[0].first, 2, 0.01);
    EXPECT_NEAR(sizes[1].second / sizes[0].second, 2, 0.01);
}

TEST_F(Overlays, ADashedLineKeepsItsDashesInTheWorld)
{
    // The size of a pixel at the origin in cm, used to place lines and read bounds in pixels.
    const double pixel = getScreenSpaceScale(Point());
    // Draws a line whose origin lies the given number of pixels from the pattern's origin, and
    // returns the shader's pattern offset.
    const auto offsetFor = [&](double pixelsFromPattern, bool locked) {
        const auto line = hy::make<DashedLine>();
        line->setLine({Point(pixelsFromPattern * pixel, 0, 0), Normal::unitX});
        if (locked)
            line->lockPatternOrigin(Point());
        zoGR::Draw draw(context, &source);
        line->draw(draw);
        const auto shader = hy::dynamicCast<zoGR::DashedShader>(emitted().front()->shader);
        EXPECT_TRUE(shader);
        // 600 pixels long, centred on the line's origin.
        const hyLinear::Range3d bounds = emitted().front()->bounds();
        EXPECT_NEAR((bounds.max.x - bounds.min.x) / pixel, 600, 1e-6);
        EXPECT_NEAR(bounds.mid().x / pixel, pixelsFromPattern, 1e-6);
        // NAN equals nothing, so a missing shader fails the comparison as well instead of being
        // dereferenced.
        return shader ? shader->patternOffset.get() : NAN;
    };
    // The offset is a fraction of the line's length: 150 of 600 pixels is 0.25, with the sign of
    // the side on which the line lies. Without a locked origin it stays 0, wherever the line is.
    EXPECT_FLOAT_EQ(offsetFor(-150, true), -0.25f);
    EXPECT_FLOAT_EQ(offsetFor(150, true), 0.25f);
    EXPECT_FLOAT_EQ(offsetFor(0, true), 0);
    EXPECT_FLOAT_EQ(offsetFor(150, false), 0);
}

} // namespace
} // namespace zoDMG
