/*
 * Checks closed curves refined from control polygons against results that can be worked out by
 * hand: circles, linear curvature and single weighted points. Each level doubles the number of
 * points, so after n levels control point i sits at index i * 2^n, and the index checks below rely
 * on that. Clothoids report refused input through their return value, while the subdivision
 * schemes hand back the polygon itself when there is nothing to refine.
 */
#include "Modeling/Curves/Clothoid.h"
#include "Modeling/Curves/Subdivision.h"
#include "Support/CompactMeshes.h"

#include <gmock/gmock.h>

using namespace compact;
using namespace hyLinear;
using namespace hyModeling;

namespace {

Polygon inSpace(const std::vector<Point2>& points)
{
    return {points.begin(), points.end()};
}

// With sides of 16, edge midpoints lie 8 from the corners and the weights used below give short
// decimal results.
const Polygon kSquare{{0, 0, 0}, {16, 0, 0}, {16, 16, 0}, {0, 16, 0}};

TEST(Clothoid, ThroughARegularPolygonIsItsCircle)
{
    const std::vector<Point2> hexagon = regularPolygon(6);
    std::vector<Point2> curve;
    std::vector<double> curvatures;
    // The solver prints its iteration count, which is captured to keep it out of the test log and
    // to check its form.
    testing::internal::CaptureStdout();
    EXPECT_TRUE(closedDiscreteClothoid(hexagon, 3, curve, curvatures));
    EXPECT_THAT(testing::internal::GetCapturedStdout(),
                testing::MatchesRegex("done in [0-9]+ iterations\n"));
    // Three levels turn 6 points into 6 * 8 = 48, so control point 2 is at index 16.
    ASSERT_EQ(curve.size(), 48u);
    EXPECT_EQ(curve[16], hexagon[2]);
    for (const Point2& point : curve)
        EXPECT_NEAR(distance(point, Point2::origin), 1, 1e-4);
    EXPECT_THAT(curvatures, testing::Each(testing::DoubleNear(1, 1e-3)));
}

TEST(Clothoid, CurvatureRunsLinearlyBetweenControlPoints)
{
    std::vector<Point2> curve;
    std::vector<double> curvatures;
    ASSERT_TRUE(
        closedDiscreteClothoid({{0, 0}, {3, 0}, {4, 2}, {1, 3}, {-1, 1}}, 2, curve, curvatures));
    // The two end curvatures must differ, or the interpolation check that follows would hold for
    // any constant curvature.
    EXPECT_GT(std::abs(curvatures[4] - curvatures[8]), 0.01);
    // Two levels put control points 1 and 2 at indices 4 and 8. Index 5 is a quarter of the way,
    // hence the weights 0.75 and 0.25.
    EXPECT_NEAR(curvatures[5], 0.75 * curvatures[4] + 0.25 * curvatures[8], 1e-4);
}

TEST(Clothoid, TooLittleInputIsRefusedAndARepeatedPointIsHarmless)
{
    std::vector<Point2> curve(1);
    EXPECT_FALSE(closedDiscreteClothoid({{0, 0}, {1, 0}}, 2, curve));
    EXPECT_FALSE(closedDiscreteClothoid(regularPolygon(4), 0, curve));
    // The single point put in beforehand is still there, so a refused call leaves the output
    // alone.
    EXPECT_EQ(curve.size(), 1u);
    ASSERT_TRUE(closedDiscreteClothoid({{0, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}}, 2, curve));
    // A blow-up from the zero-length edge would break this bound, and so would a NaN, which fails
    // any less-than comparison.
    for (const Point2& point : curve)
        EXPECT_LT(distance(point, Point2::origin), 3);
}

TEST(CurveSubdivision, SmoothingMovesAllButTheFixedPoints)
{
    Polygon curve;
    const double lopsided[] = {0.25, 0.75, 0};
    closedSubdivCurve(kSquare, 1, lopsided, curve);
    // The weights apply to the previous midpoint, the corner and the next midpoint: 0.25 * (0, 8)
    // + 0.75 * (0, 0) gives (0, 2). The inserted midpoint at index 1 is not smoothed.
    EXPECT_EQ(curve.at(0), Point(0, 2, 0));
    EXPECT_EQ(curve.at(1), Point(8, 0, 0));
    closedSubdivCurve(kSquare, 1, curve);
    EXPECT_TRUE(equivalent(curve.at(0), Point(1.2, 1.2, 0)));

    // Corner 1 is held fixed, and index 99, which the square does not have, is ignored.
    closedSubdivCurve(kSquare, 3, std::vector{1, 99}, curve);
    ASSERT_EQ(curve.size(), 32u);
    EXPECT_EQ(curve[8], kSquare[1]);
    EXPECT_NE(curve[16], kSquare[2]);
}

TEST(CurveSubdivision, InterpolatingSchemesKeepCircles)
{
    Polygon classic, regular, uneven;
    closedFourPointSubdivCurve(kSquare, 1, 1, classic);
    // The four-point rule takes 9/16 of the near corners and -1/16 of the far ones: y is -(16 +
    // 16) / 16 = -2.
    EXPECT_EQ(classic.at(1), Point(8, -2, 0));

    const Polygon circle = inSpace(regularPolygon(12));
    // The cosine of the angle between neighbouring points is the tension at which this scheme
    // reproduces their circle.
    closedFourPointSubdivCurve(circle, 3, std::cos(2 * kPi / 12), regular);
    closedCirclePreservingSubdivCurve({circle[0], circle[1], circle[4], circle[6], circle[10]}, 3,
                                      uneven);
    EXPECT_EQ(uneven.at(16), circle[4]);
    // The first edge is a diameter, whose arc has no finite apex.
    Polygon halfCircle;
    // These points lie exactly on a circle of radius 5. The result is scaled down afterwards so
    // that one unit-circle check serves all three curves.
    closedCirclePreservingSubdivCurve({{4, 3, 0}, {-4, -3, 0}, {4, -3, 0}}, 2, halfCircle);
    for (Point& point : halfCircle)
        point = Point::origin + Vector(point) / 5;
    for (const Polygon& curve : {regular, uneven, halfCircle}) {
        for (const Point& point : curve)
            EXPECT_NEAR(distance(point, Point::origin), 1, 1e-12);
    }
}

TEST(CurveSubdivision, DegenerateInputGivesFinitePoints)
{
    // Contains a zero-length edge, a very tight turn and a step that goes back on itself, all of
    // which leave an arc through neighbours undefined or nearly so.
    const Polygon hairpin{{0, 0, 0},    {0, 0, 0},     {10, 0, 0},
                          {10, 0.1, 0}, {9.9, 0.1, 0}, {10, 0.1, 0}};
    Polygon curve;
    closedCirclePreservingSubdivCurve(hairpin, 3, curve);
    for (const Point& point : curve)
        EXPECT_TRUE(std::isfinite(Vector(point).length()));

    const Polygon segment{{0, 0, 0}, {1, 0, 0}};
    closedSubdivCurve(segment, 2, curve);
    EXPECT_EQ(curve, segment);
    closedFourPointSubdivCurve(kSquare, -1, 1, curve);
    EXPECT_EQ(curve, kSquare);
}

} // namespace
