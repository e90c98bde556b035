/*
 * Checks where projectors put a cursor pixel or point on their line or plane, and that undo and
 * redo carry their updates.
 */
#include "PickingScene.h"
#include "Sceneview/Projectors/LineProjector.h"
#include "Sceneview/Projectors/PlaneProjector.h"

namespace zoDMG {
namespace {

using hyLinear::Normal;
using hyLinear::Point;
using Projectors = PickingScene;

TEST_F(Projectors, HoldTheCursorToTheirLineOrPlane)
{
    const auto line = LineProjector::create({Point(), Normal::unitX});
    line->update({1, 2, 3});
    // The line now runs through y 2 and z 3, so the pixel's -5 is dropped.
    EXPECT_TRUE(equivalent(line->project(pixelAt(4, -5)), Point(4, 2, 3)));

    hyGeom::Camera& camera = document.camera().get();
    camera.setFrustum({});
    camera.lookAt({0, 0, 10}, {10, 0, 0}, Normal::unitZ);
    const hy::Reference<Projector> plane = PlaneProjector::create({Point(), Normal::unitZ});
    // From the eye at z 10 the ray drops one unit per unit of x, reaching z 0 at x 10.
    EXPECT_TRUE(equivalent(plane->project(Point(1, 0, 9)), Point(10, 0, 0)));
    EXPECT_EQ(plane->project(Point(-1, 0, 11)), Point(-1, 0, 11)) << "behind the eye";
    EXPECT_FALSE(LineProjector::tryTypeCast(plane));
}

TEST_F(Projectors, TheSupportingPlaneTurnsWithTheModelingPlaneAndUndoRestoresIt)
{
    const auto supporting = SupportingPlaneProjector::create();
    const auto line = LineProjector::create({Point(), Normal::unitX});
    planes.setPlane(hyLinear::Plane({7, 7, 7}, Normal(1, 0, 1)));
    // A new modeling plane turns the projector only at its next update.
    EXPECT_EQ(supporting->getPlane().normal, Normal::unitZ);

    history.start();
    supporting->update({0, 0, 2});
    // The plane is now x + z = 2, so x 3 gives z -1.
    EXPECT_TRUE(equivalent(supporting->project(pixelAt(3, 1)), Point(3, 1, -1)));
    line->update({1, 1, 1});
    // Both updates form one undo step, so (1, 1, 1) is never restored.
    line->update({2, 2, 2});
    history.commit();

    history.undo();
    EXPECT_EQ(supporting->getPlane(), hyLinear::Plane(Point(), Normal::unitZ));
    EXPECT_EQ(line->getLine().origin, Point());
    history.redo();
    EXPECT_EQ(line->getLine().origin, Point(2, 2, 2));
}

} // namespace
} // namespace zoDMG
