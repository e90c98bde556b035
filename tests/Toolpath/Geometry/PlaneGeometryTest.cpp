/*
 * Tests bounding boxes, segment intersection and plane transforms on small numbers that can be
 * worked out by hand. The first test carries one box through a chain of changes, so its steps
 * depend on their order. The others are independent and dwell on the limits: touching, overlapping
 * on one line, zero length and the sign of an angle.
 */
#include "Toolpath/Geometry/PlaneGeometry.h"

#include "Toolpath/Geometry/BoundingBox.h"

#include <gtest/gtest.h>

using namespace zoTLP;

namespace {

struct SegmentCase {
    ToolpathPoint p, q;
    bool meets;
};

void expectBox(const BoundingBox& box, const ToolpathPoint& min, const ToolpathPoint& max)
{
    EXPECT_EQ(box.min, min);
    EXPECT_EQ(box.max, max);
}

} // namespace

TEST(BoundingBox, GrowsShrinksAndTurns)
{
    BoundingBox box;
    EXPECT_FALSE(box.isValid());
    EXPECT_TRUE(box.asRange3d().isEmpty());
    box.extend(BoundingBox({0, 0, 0}, {4, 2, 1}));
    // An invalid box adds nothing, so the box stays (0, 0, 0) to (4, 2, 1). The point is then 3
    // away in x, 4 in y and 0 in z, which gives 5.
    box.extend(BoundingBox());
    EXPECT_DOUBLE_EQ(box.distance({7, -4, 0.5f}), 5);
    EXPECT_EQ(box.getVertices()[1], hyLinear::Point(0, 2, 0));

    // The longest side, 4, becomes the length of all sides, about the unchanged centre (2, 1,
    // 0.5).
    box.extendToCube();
    expectBox(box, {0, -1, -1.5f}, {4, 3, 2.5f});
    // This adds 1 at either end of a side, making it 6; scaling about the centre then halves it to
    // 3.
    box.extend(2.0f);
    box.scale(0.5f);
    expectBox(box, {0.5f, -0.5f, -1}, {3.5f, 2.5f, 2});
    // After the clip x runs from 1 to 3.5. The negative scale swaps the ends, and min must still
    // come out below max: -3.5 to -1.
    box.clipTo(BoundingBox({1, -9, -9}, {9, 9, 1}));
    box.transform(hyLinear::AffineMatrix().scale(-1, 1, 2));
    expectBox(box, {-3.5f, -0.5f, -2}, {-1, 2.5f, 2});
}

TEST(BoundingBox, TouchingCountsAsMeeting)
{
    const BoundingBox box({0, 0, 0}, {1, 1, 1});
    EXPECT_TRUE(box.intersects(BoundingBox({1, 1, 1}, {2, 2, 2})));
    EXPECT_FALSE(box.intersects(BoundingBox({1, 1, 2}, {2, 2, 3})));
    EXPECT_TRUE(box.intersects2D(BoundingBox({1, 1, 2}, {2, 2, 3})));
    EXPECT_FALSE(box.intersects(BoundingBox()));

    // The three segments with 2.1 overlap the box in x, y and z taken singly and still miss it,
    // each in another coordinate plane. With 2 instead, the segment touches the edge at (1, 1, 0).
    // A segment of no length counts as a point.
    const SegmentCase cases[] = {
        {{2, 0, 0}, {0, 2, 0}, true},        {{2.1f, 0, 0}, {0, 2.1f, 0}, false},
        {{0, 2.1f, 0}, {0, 0, 2.1f}, false}, {{2.1f, 0, 0}, {0, 0, 2.1f}, false},
        {{-1, -1, -1}, {2, 2, 2}, true},     {{0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, true},
        {{2, 2, 2}, {2, 2, 2}, false},
    };
    for (const auto& [p, q, meets] : cases)
        EXPECT_EQ(intersects(box, p.getCoordXYZ(), q.getCoordXYZ()), meets) << p << q;
}

TEST(PlaneGeometry, SegmentsMeetWhenTheyCrossTouchOrOverlap)
{
    const ToolpathPoint from{0, 0}, to{2, 0};
    const SegmentCase cases[] = {
        {{1, -1}, {1, 1}, true}, {{2, 0}, {3, 1}, true},  {{1, 1}, {1, 0.1f}, false},
        {{0, 1}, {2, 1}, false}, {{3, 0}, {1, 0}, true},  {{-1, 0}, {3, 0}, true},
        {{-1, 0}, {0, 0}, true}, {{3, 0}, {4, 0}, false},
    };
    for (const auto& [p, q, meets] : cases) {
        EXPECT_EQ(lineSegmentsIntersectFast2D(from, to, p, q), meets) << p << q;
        // The path's extra leg, from (0, -9) up to the first point, touches none of the segments
        // that are expected to miss, so the answers stay the same.
        EXPECT_EQ(lineSegmentsIntersectFast2D(Toolpath{{0, -9}, from, to}, Toolpath{p, q}), meets);
    }
    // Unlike in the box test, a segment of no length meets nothing here, not even the segment
    // whose end it lies on.
    EXPECT_FALSE(lineSegmentsIntersectFast2D(to, to, from, to));

    // The lines y = x / 2 and x + y = 3 cross at (2, 1). The 7 shows that z is left as the caller
    // set it.
    hyLinear::PointFlt crossing(0, 0, 7);
    EXPECT_TRUE(lineSegmentsIntersect({0, 0, 0}, {4, 2, 0}, {1, 2, 0}, {3, 0, 0}, crossing));
    EXPECT_EQ(ToolpathPoint(crossing), ToolpathPoint(2, 1, 7));
}

TEST(PlaneGeometry, AppendedStepsActInOrderAndAnglesHaveASign)
{
    // The point (1, 0) moves to (2, 0), turns to (0, 2) and is stretched to (0, 6). Applied in the
    // reverse order, the steps would give (1, 1).
    hyLinear::AffineMatrix2 matrix;
    concatTranslation(matrix, 1, 0);
    concatRotation(matrix, M_PI / 2);
    concatScale(matrix, 1, 3);
    EXPECT_TRUE(hyLinear::equivalent(hyLinear::Point2(1, 0) * matrix, hyLinear::Point2(0, 6)));

    // The middle argument is the vertex; a turn to the left from the first arm to the last is
    // positive.
    EXPECT_DOUBLE_EQ(angle2D({2, 1}, {1, 1}, {1, 2}), M_PI / 2);
    EXPECT_DOUBLE_EQ(angle2D({1, 2}, {1, 1}, {2, 1}), -M_PI / 2);
}
