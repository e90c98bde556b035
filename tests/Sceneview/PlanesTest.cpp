/*
 * Checks how the modelling plane is chosen from a view, kept in step with the camera and drawn.
 * ModelingPlanes holds the plane and signals changes, ModelingPlanesFromView sets it when the
 * camera changes, and ModelingPlanesDraw turns it into an item of the draw system. The first two
 * tests need no scene, while the others use the picking scene with its document camera.
 */
#include "PickingScene.h"
#include "Render/Picking/VisibilityTest.h"
#include "Sceneview/Planes/ModelingPlanesDraw.h"
#include "Sceneview/Planes/ModelingPlanesFromView.h"

namespace zoDMG {
namespace {

using hyLinear::Normal;
using hyLinear::Point;
using hyLinear::Vector;

hyGeom::Camera lookingAlong(const Vector& view)
{
    hyGeom::Camera camera;
    // The up vector must not run along the view, so a view close to the z axis takes y instead.
    const Vector up = std::abs(view.z) > 0.9 ? Vector::unitY : Vector::unitZ;
    camera.lookAt(Point() - view * 10, Point(), up);
    return camera;
}

TEST(ModelingPlanes, FaceThePrincipalAxisThatTheViewFollowsMost)
{
    // The component with the largest magnitude decides, and its sign is dropped: looking along -Z
    // gives +Z, and (0.1, -0.3, 0.2) gives +Y. When x and y are equal, x wins, as in the second
    // and fourth row.
    for (const auto& [view, normal] : {std::pair{Vector(0, 0, -1), Normal::unitZ},
                                       {Vector(0.7, -0.7, 0), Normal::unitX},
                                       {Vector(0, -1, 0), Normal::unitY},
                                       {Vector(0.6, 0.6, 0.53), Normal::unitX},
                                       {Vector(0.1, -0.3, 0.2), Normal::unitY}}) {
        const hyLinear::Plane plane = viewBasedDominantModelingPlane(lookingAlong(view));
        EXPECT_EQ(plane.normal, normal) << view.x << " " << view.y << " " << view.z;
        EXPECT_EQ(plane.origin, Point());
    }
}

TEST(ModelingPlanes, SignalEveryPlaneButOnlyAChangeOfVisibility)
{
    ModelingPlanes planes;
    EXPECT_EQ(planes.getPlane().normal, Normal::unitX);
    EXPECT_TRUE(planes.isVisible());
    int signals = 0;
    planes.sigChanged.addCallback([&](ModelingPlanes* sender) {
        EXPECT_EQ(sender, &planes);
        ++signals;
    });
    planes.setPlane(planes.getPlane());
    planes.setPlane(planes.getPlane());
    planes.setVisibility(true);
    planes.setVisibility(false);
    planes.setVisibility(false);
    // Two for setPlane, although the plane stays the same, and one for the single call that really
    // changes the visibility.
    EXPECT_EQ(signals, 3);

    hyLinear::Range1d x, y;
    // The ranges aren't centred on the point given: x = 100 still yields -5 to 5.
    ModelingPlanesDraw::getXYRanges(Point(100, -3, 7), x, y);
    EXPECT_EQ(x, hyLinear::Range1d(-5, 5));
    EXPECT_EQ(y, hyLinear::Range1d(-5, 5));
}

using ModelingPlaneScene = PickingScene;

TEST_F(ModelingPlaneScene, ThePlaneTurnsWithTheViewAboutItsOwnOrigin)
{
    planes.setPlane(hyLinear::Plane({1, 2, 3}, Normal::unitX));
    zoDMD::Camera& camera = document.camera();
    // Creating the follower already turns the plane from X to Z, before the camera changes at all.
    ModelingPlanesFromView follower(planes, camera);
    // The origin has to stay at (1, 2, 3) throughout, since the follower changes the direction
    // alone. The plane's axes are derived from the normal, so they are checked against it.
    const auto expectPlane = [&](const Normal& normal) {
        const hyLinear::ParamPlane& plane = planes.getParamPlane();
        EXPECT_EQ(plane.normal, normal);
        EXPECT_EQ(plane.origin, Point(1, 2, 3));
        EXPECT_TRUE(equivalent(plane.u, normal.orthogonalVector()));
        EXPECT_TRUE(equivalent(plane.v, cross(normal, plane.u)));
    };
    expectPlane(Normal::unitZ);

    int signals = 0;
    planes.sigChanged.addCallback([&](auto*) { ++signals; });
    camera.get().lookAt({0, 0, 40}, {1, 0, 0}, Vector::unitY);
    EXPECT_EQ(signals, 1) << "even though the axis stays";
    camera.get().lookAt({0, -30, 0}, {}, Vector::unitZ);
    expectPlane(Normal::unitY);

    follower.setActive(false);
    // While the follower is inactive the camera's change is ignored, but the direct call to update
    // below still turns the plane to X.
    camera.get().lookAt({30, 0, 0}, {}, Vector::unitZ);
    expectPlane(Normal::unitY);
    camera.owner()->sigModified.send(zoDMD::Modification(nullptr));
    follower.update(camera);
    expectPlane(Normal::unitX);

    follower.setActive(true);
    // Counted after the follower is switched on, so a signal caused by that doesn't disturb the
    // comparison.
    const int before = signals;
    camera.owner()->sigModified.send(zoDMD::Modification(nullptr));
    EXPECT_EQ(signals, before) << "not a camera";
}

TEST_F(ModelingPlaneScene, ThePlaneIsDrawnApartAndNeverPicked)
{
    const auto itemsOf = [&](int id) {
        std::vector<const zoGR::DrawItem*> found;
        for (const zoGR::DrawItem& item : drawSystem.items()) {
            if (item.drawID == id)
                found.push_back(&item);
        }
        return found;
    };
    auto draw = std::make_unique<ModelingPlanesDraw>(&planes);
    const int id = draw->getID();
    EXPECT_NE(id, documentDraw.getID());

    draw->draw();
    // The second call must replace the item of the first, not add another.
    draw->draw();
    auto items = itemsOf(id);
    ASSERT_EQ(items.size(), 1u);
    const zoGR::DrawItem& plane = *items.front();
    EXPECT_FALSE(plane.pickable);
    EXPECT_EQ(plane.debugString, "ModellingPlane");
    EXPECT_EQ(plane.depthInteraction, zoGR::DepthInteraction::Normal);
    EXPECT_FLOAT_EQ(plane.color.a, 0.99f);
    const auto shader = hy::dynamicCast<zoGR::UVTextureShader>(plane.shader);
    ASSERT_TRUE(shader) << "made without the image all the same";
    EXPECT_FLOAT_EQ(shader->color.get().a, 0.99f);
    EXPECT_FLOAT_EQ(shader->secondColor.get().a, 0.99f);
    // The plane through the origin with normal +Z, as the scene sets it.
    const hyLinear::Range3d bounds = plane.bounds();
    EXPECT_EQ(bounds.min.z, 0);
    EXPECT_EQ(bounds.max.z, 0);
    EXPECT_GT(bounds.max.x, bounds.min.x);

    std::vector<zoGR::HitRecord> hits;
    // Nothing else is in the scene, so a hit could come from the plane alone.
    zoGR::visibilityTest(drawSystem, document.camera().get(), pixelAt(0.3, 0.2), {}, hits);
    EXPECT_TRUE(hits.empty());

    planes.setPlane(hyLinear::Plane({0, 0, 2}, Normal::unitZ));
    draw->draw();
    // Collected again because the redraw replaces the item. The reference to the first one isn't
    // used from here on, while shader is held separately and can still be compared.
    items = itemsOf(id);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items.front()->bounds().min.z, 2);
    EXPECT_EQ(items.front()->shader, shader) << "the shader is made once";

    planes.setVisibility(false);
    draw->draw();
    EXPECT_TRUE(itemsOf(id).empty());
    planes.setVisibility(true);
    // Drawn once more so that there is an item for the destructor to remove.
    draw->draw();
    draw.reset();
    EXPECT_TRUE(itemsOf(id).empty());
}

} // namespace
} // namespace zoDMG
