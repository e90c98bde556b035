/*
 * Checks collision shapes against hits that can be worked out by hand. The first two tests reach
 * the shared constant shapes through the ZQuery interface: one compares the heights where a
 * vertical line enters and leaves, the other checks that a shape's footprint covers the lines that
 * hit it. The remaining tests call free functions, for a line through a skewed cylinder and for
 * the meeting point of two half-cones.
 */
#include "Slicer/Supports/Collision/CappedCylinder.h"
#include "Slicer/Supports/Collision/CapsuledBox.h"
#include "Slicer/Supports/Collision/HemiCones.h"
#include "Slicer/Supports/Collision/SkewedCylinder.h"
#include "Slicer/Supports/Collision/Wedge.h"

#include <gtest/gtest.h>

using namespace hyLinear;
using namespace zoSLC;

namespace {

ParamLine between(const Point& a, const Point& b)
{
    return {a, b};
}

const CappedCylinder kUprightRod(between({0, 0, 3}, {0, 0, 1}), 1, true);
const CappedCylinder kLevelCapsule(between({1, 1, 5}, {1, 4, 5}), 1, false);
// The cross-sections of a skewed cylinder are level discs. At (5, 0.6) the half chord is 0.8 and
// the axis climbs at 45 degrees, so the hit is 5 - 0.8 to 5 + 0.8.
const SkewedCylinder kSlantedPost(between({10, 0, 10}, {0, 0, 0}), 1);
const SkewedCylinder kUprightPost(between({0, 0, 4}, {0, 0, 2}), 1);
// The flat part reaches 1 to either side and is 0.5 thick, hence 2.75 to 3.25. The ends are round
// with radius 1: 0.6 past the end the half height is 0.8, hence 2.2 to 3.8.
const CapsuledBox kStrut(between({4, 0, 3}, {0, 0, 3}), 1, 0.5);
const Wedge kRamp(between({0, 0, 0}, {10, 0, 4}), 1);

} // namespace

TEST(CollisionPrimitives, VerticalLinesPassThroughThemWhereGeometrySays)
{
    const CapsuledBox uprightBox(between({0, 0, 0}, {0, 0, 2}), 1, 1);
    const Range1d miss(-1, -1);
    const std::tuple<const char*, const ZQuery&, Point2, Range1d> cases[] = {
        {"rod", kUprightRod, {0.5, 0}, {1, 3}},
        {"beside the rod", kUprightRod, {1.5, 0}, miss},
        {"capsule's side", kLevelCapsule, {1.6, 2}, {4.2, 5.8}},
        {"capsule's end", kLevelCapsule, {1, 4.8}, {4.4, 5.6}},
        {"post's middle", kSlantedPost, {5, 0.6}, {4.2, 5.8}},
        {"post's foot", kSlantedPost, {0, 0}, {0, 1}},
        {"post's top", kSlantedPost, {10.5, 0}, {9.5, 10}},
        {"beside the post", kSlantedPost, {5, 2}, miss},
        {"upright post", kUprightPost, {0.5, 0.5}, {2, 4}},
        {"beside the upright post", kUprightPost, {1, 1}, miss},
        {"strut", kStrut, {2, 0.9}, {2.75, 3.25}},
        {"strut's end", kStrut, {4.6, 0}, {2.2, 3.8}},
        {"beside the strut", kStrut, {2, 1.1}, miss},
        {"upright box", uprightBox, {0, 0}, miss},
        {"ramp", kRamp, {5, 0.5}, {0, 2}},
        {"beyond the ramp", kRamp, {11, 0}, miss},
    };
    for (const auto& [name, primitive, xy, expected] : cases) {
        // Both start at the values of `miss`, so a shape that reports no hit must also leave them
        // untouched.
        float low = -1, high = -1;
        EXPECT_EQ(primitive.intersect(xy, low, high), expected != miss) << name;
        EXPECT_NEAR(low, expected.min, 1e-5) << name;
        EXPECT_NEAR(high, expected.max, 1e-5) << name;
    }
}

TEST(CollisionPrimitives, AFootprintCoversEveryHit)
{
    const SkewedCylinder diagonal(between({-1, 5, 7}, {6, -1, 1}), 0.8);
    for (const ZQuery* primitive : std::initializer_list<const ZQuery*>{
             &kUprightRod, &kLevelCapsule, &kUprightPost, &diagonal, &kStrut, &kRamp}) {
        ParamPlane footprint;
        primitive->getProjection(footprint);
        // Drops the heights, as the footprint is compared in the xy plane. A point is then covered
        // if both its parameters lie between 0 and 1.
        footprint.u.z = footprint.v.z = 0;
        int hits = 0;
        for (int i = 0; i < 60 * 60; ++i) {
            // A grid of 60 by 60 points from -3.01 to 11.74. The odd 0.01 keeps it off the round
            // coordinates where the shapes have their edges.
            const Point2 xy(-3.01 + 0.25 * (i % 60), -3.01 + 0.25 * (i / 60));
            float low, high;
            if (primitive->intersect(xy, low, high)) {
                ++hits;
                ASSERT_TRUE(Range2d({0, 0}, {1, 1}).contains(projectParam(Point(xy), footprint)));
            }
        }
        // Guards against a grid that misses the shape, in which case the check above would never
        // run.
        EXPECT_GT(hits, 20);
    }
}

TEST(CollisionPrimitives, ALevelLineCrossesOneDiscOfASkewedCylinder)
{
    const ParamLine axis = between({10, 0, 12}, {0, 0, 2});
    double t0 = 0, t1 = 0;
    // At height 6 the disc is centred on x = 4 and spans 3 to 5; seen from x = -5 that is 8 to 10.
    // Height 13 lies above the top disc at 12, so the second line misses.
    ASSERT_TRUE(intersectLineSkewedCylinder(axis, 1, Line({-5, 0, 6}, Normal::unitX), t0, t1));
    EXPECT_NEAR(t0, 8, 1e-9);
    EXPECT_NEAR(t1, 10, 1e-9);
    EXPECT_FALSE(intersectLineSkewedCylinder(axis, 1, Line({-5, 0, 13}, Normal::unitX), t0, t1));
}

TEST(CollisionPrimitives, HalfConesMeetOnTheSideThatFacesThePoint)
{
    const Point a(0, 0, 10);
    // At 45 degrees a cone drops by 1 for each unit sideways. In the first case (3, 0, 7) is 3
    // from a and 1 from b, and 10 - 3 = 8 - 1 = 7. In the second, a's cone is at height 9 above b,
    // which at 8 lies inside it, so there is no meeting point.
    const std::tuple<Point, Point, std::optional<Point>, const char*> cases[] = {
        {{2, 5, 0}, {4, 0, 8}, Point(3, 0, 7), "simple\n"},
        {{2, 5, 0}, {1, 0, 8}, std::nullopt, "contain\n"},
        {{-5, 0, 0}, {4, 0, 10}, Point(0, 0, 6), "b in a's shadow... face\n"},
        {{9, 0, 0}, {4, 0, 10}, Point(4, 0, 6), "a in b's shadow... face\n"},
        {{-3, 4, 0}, {4, 0, 10}, Point(2, 1.5, 7.5), "b in a's shadow... corner\n"},
    };
    for (const auto& [p, b, expected, printed] : cases) {
        Point meeting;
        // The function prints which case it chose, so the captured text shows that the right
        // branch was taken and not just that the point fits.
        testing::internal::CaptureStdout();
        const bool met = intersectHemiCones(p, a, b, kPi / 4, 1, 1, meeting);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), printed);
        EXPECT_EQ(met, expected.has_value()) << printed;
        EXPECT_TRUE(!expected || equivalent(meeting, *expected)) << printed;
    }
}
