/*
 * Checks which snap item wins for a pointer position, and when it is let go again. A test offers
 * items through factories on one SnapClient, adds meshes to the document, and calls snap with
 * document coordinates. The client remembers what it last snapped to until endSnap, so the order
 * of the snap calls within a test matters. One unit is 100 pixels, so 0.07 stands for 7 pixels.
 */
#include "PickingScene.h"
#include "Sceneview/Snapping/CoordinateAxisSnapItem.h"
#include "Sceneview/Snapping/MeshSnapFactory.h"
#include "Sceneview/Snapping/ModelingPlaneSnapItem.h"
#include "Sceneview/Snapping/PointSnapItem.h"
#include "Sceneview/Snapping/SnapManager.h"

namespace zoDMG {
namespace {

using hyLinear::Point;
using hyLinear::Vector;

MATCHER_P3(IsAt, x, y, z, "")
{
    const Point at = arg->getPosition();
    *result_listener << at.x << " " << at.y << " " << at.z;
    return equivalent(at, Point(x, y, z), 1e-4);
}

class Snapping : public PickingScene {
protected:
    hy::Reference<SnapResult> snap(double x, double y) { return client.snap(pixelAt(x, y)); }

    // Wraps the item in a factory that holds that very item, and returns it so that a test can
    // also question it directly.
    template <class Item, class... Arguments>
    hy::Reference<Item> offer(Arguments... arguments)
    {
        const auto item = hy::make<Item>(arguments...);
        client.addFactory(hy::make<FixedSnapItemFactory>(item));
        return item;
    }

    // Draws first, since the guide can only be found among the draw items of the current state.
    bool showsGraphics()
    {
        manager.draw();
        return std::any_of(
            drawSystem.items().begin(), drawSystem.items().end(),
            [&](const auto& item) { return item.drawID == manager.getGraphicsID(); });
    }

    // The order of these members matters: the manager exists before it is published, and the
    // client, declared last, is destroyed first.
    SnapManager manager;
    Published<SnapManager> publishedManager{manager};
    SnapClient client{{}};
};

TEST_F(Snapping, AMovedMeshSnapsToACornerFromSevenPixelsAndToTheFaceFromTen)
{
    // Covers x 1 to 3 and y 2 to 4.
    addCube(hyLinear::AffineMatrix().translate(3, 2, 1).rotateZ(hyLinear::kPi / 2).scale(2));
    EXPECT_FALSE(snap(0.5, 0.5));

    // The offsets 0.6 and 0.8 form a unit length, so the pointer is exactly 7 pixels from the
    // corner. Below, 0.06 and 0.08 make 10 pixels, and the face is taken where the pointer meets
    // it.
    const auto corner = snap(1 + 0.07 * 0.6, 2 + 0.07 * 0.8);
    ASSERT_TRUE(hy::dynamicCast<MeshVertexSnapResult>(corner));
    EXPECT_THAT(corner, IsAt(1, 2, 3));

    const auto face = snap(1.06, 2.08);
    ASSERT_TRUE(hy::dynamicCast<MeshFaceSnapResult>(face));
    EXPECT_THAT(face, IsAt(1.06, 2.08, 3));
    // The frame's vectors run along edges that the scale made 2 long, so their cross product has
    // length 4.
    EXPECT_TRUE(equivalent(cross(face->getFrame().u, face->getFrame().v), Vector(0, 0, 4), 1e-6));

    EXPECT_EQ(face->refCount(), 1) << "its draw must not hold it";
    EXPECT_EQ(face->getDraw()->result(), face);
    EXPECT_FALSE(snap(5, 5));
}

TEST_F(Snapping, AnAxisHoldsTheCursorFurtherOutThanItTakesIt)
{
    client.addFactory(hy::make<ModelingPlaneSnapItemFactory>());
    offer<CoordinateAxisSnapItem>(Point(), Vector(2, 0, 0));

    // The axis takes the pointer at 14 pixels but not at 16, and once taken holds it at 44 but not
    // at 46. While held, being near the origin no longer matters. The axis vector is 2 long, so x
    // 3 gives the parameter 1.5.
    EXPECT_THAT(snap(0.6, 0.1), IsAt(0.6, 0.1, 0)) << "too near the origin";
    EXPECT_THAT(snap(3, 0.16), IsAt(3, 0.16, 0));
    const auto taken = hy::dynamicCast<CoordinateAxisSnapResult>(snap(3, 0.14));
    ASSERT_TRUE(taken);
    EXPECT_NEAR(taken->param(), 1.5, 1e-9);
    EXPECT_THAT(snap(0.1, 0.44), IsAt(0.1, 0, 0));
    EXPECT_THAT(snap(3, 0.46), IsAt(3, 0.46, 0));

    snap(3, 0);
    // Ends the hold, so at 30 pixels the plane wins although a held axis would have kept the
    // pointer.
    client.endSnap();
    EXPECT_TRUE(ModelingPlaneSnapResult::asModelingPlaneSnapResult(snap(3, 0.3)));
}

TEST_F(Snapping, AnAxisSeenEndOnIsOutOfReach)
{
    // Seen from above, an axis along z shrinks to a point, so it is torn from even at its own
    // origin.
    EXPECT_TRUE(offer<CoordinateAxisSnapItem>(Point(), Vector::unitZ)->shouldTear(pixelAt(0, 0)));
}

TEST_F(Snapping, TheGuideShowsOnlyOnTheApproachAndGivesWayToAHigherPriority)
{
    offer<CoordinateAxisSnapItem>(Point(), Vector::unitX);
    addCube(5, -0.5, 0);
    // The guide appears between 30 and 15 pixels from the axis. It is absent near the origin, over
    // the cube at x 5 to 6, and in the last row, where the axis itself is taken. That row must
    // stay last, as a held axis would affect the ones after it.
    for (const auto& [x, y, shown] : {std::tuple{3.0, 0.31, false},
                                      {3.0, 0.29, true},
                                      {0.5, 0.2, false},
                                      {3.0, 0.2, true},
                                      {5.5, 0.2, false},
                                      {3.0, 0.16, true},
                                      {3.0, 0.14, false}}) {
        snap(x, y);
        EXPECT_EQ(showsGraphics(), shown) << x << " " << y;
    }
}

TEST_F(Snapping, AFilterKeepsAnItemFromBeingTakenButNotFromBeingKept)
{
    struct RefuseAll : SnapFilter {
        bool filter(SnapItem*) const override { return false; }
    };
    offer<CoordinateAxisSnapItem>(Point(), Vector::unitX);
    client.popFilter();
    // A null filter refuses nothing.
    client.pushFilter(nullptr);
    EXPECT_TRUE(snap(3, 0));
    client.pushFilter(hy::make<RefuseAll>());
    EXPECT_TRUE(snap(3, 0));
    client.endSnap();
    EXPECT_FALSE(snap(3, 0));
}

TEST_F(Snapping, ACentreOutranksItsMeshAndHandlesOfferNothing)
{
    zoDMD::Object* const box = addCube(hyLinear::AffineMatrix().scale(2, 4, 6));
    addHandle(1, 1.5, 10);
    EXPECT_FALSE(snap(1.5, 2));

    SnapManager::Hits hits;
    zoGR::HitTestConfig wide;
    wide.radius = 5;
    // The pointer is on the box beside the handle, and the wider radius reaches both. Two hits
    // therefore come back, but only the box has a centre to offer.
    SnapManager::hitTest(pixelAt(0.99, 2), wide, hits);
    ASSERT_EQ(hits.size(), 2u);
    SnapItems centres;
    SnapManager::addObjectCenterSnapItems(hits, centres);
    ASSERT_EQ(centres.size(), 1u);
    client.addFactory(hy::make<FixedSnapItemFactory>(centres.front()));

    // At 9 pixels from the centre the top face wins, at 7 the centre does. Going back to 9 lets it
    // go at once: unlike the axis, it has no wider range for holding.
    EXPECT_THAT(snap(0.91, 2), IsAt(0.91, 2, 6));
    const auto centre = snap(0.93, 2);
    EXPECT_THAT(centre, IsAt(1, 2, 3));
    EXPECT_EQ(centre->datamodelCreator().object, box);
    EXPECT_THAT(snap(0.91, 2), IsAt(0.91, 2, 6));
}

} // namespace
} // namespace zoDMG
