/*
 * Checks the geometry types against results worked out by hand and against each other, as by
 * undoing a matrix with its inverse. Points stand on the left of a matrix, so in a product the
 * left matrix acts first, whereas in a chain of calls on one matrix the last call does. Exact
 * comparison is used where rounding must not show, and `equivalent` or a small tolerance
 * elsewhere.
 */
#include "Keel/Linear/AffineMatrix.h"
#include "Keel/Linear/AffineMatrix2.h"
#include "Keel/Linear/ProjMatrix.h"
#include "Keel/Linear/Quaternion.h"
#include "Keel/Linear/Queries.h"

#include <gtest/gtest.h>

using namespace hyLinear;

namespace {

// Unequal scales with a turn and a shift, so that code which holds only for rigid motions or even
// scaling fails.
AffineMatrix skewed()
{
    return AffineMatrix().translate(1, -2, 3).rotate(0.7, Normal(1, 2, 3)).scale(2, 0.5, 3);
}

const Point kSample(0.3, -1.7, 2.9);

TEST(Linear, ANormalOfNothingHoldsZerosAndIsNotValid)
{
    for (const Normal& normal :
         {Normal(), Normal(Vector::zero), Normal(NAN, 0, 0), Normal(NormalFlt(0, 0, 0))}) {
        EXPECT_FALSE(normal.valid);
        EXPECT_EQ(normal, Vector::zero);
    }
    // The square of 1e-30f is too small for a float and would become 0, so the length must not be
    // computed in single precision.
    EXPECT_EQ(NormalFlt(0, 0, 1e-30f), NormalFlt::unitZ);
    EXPECT_TRUE((-Normal2(3, 4)).valid);
    EXPECT_FALSE(Line(kSample, kSample).isValid());
}

TEST(Linear, MixedPrecisionIsComputedInDouble)
{
    static_assert(sizeof(PointFlt) == 3 * sizeof(float) && std::is_trivially_copyable_v<PointFlt>);
    static_assert(!std::is_convertible_v<Point, PointFlt> && !std::is_convertible_v<Point, Vector>);
    // 0.1 as a float differs from 0.1 as a double, so equality shows that no step went through
    // single precision.
    EXPECT_EQ((Point(0.1, 0, 0) - PointFlt(0, 0, 0)).x, 0.1);
    EXPECT_EQ((PointFlt(0, 0, 0) + Vector(0.1, 0, 0)).x, 0.1);
    EXPECT_EQ((PointFlt(1, 0, 0) * AffineMatrix(0.1)).x, 0.1);
    EXPECT_EQ((AffineMatrixFlt::Identity * AffineMatrix(0.1))[0], 0.1);
}

TEST(Linear, AnglesTurnFromXTowardsY)
{
    EXPECT_TRUE(equivalent(Point(1, 0, 0) * AffineMatrix().rotateZ(kPi / 2), Point(0, 1, 0)));
    EXPECT_TRUE(equivalent(Point(0, 1, 0) * AffineMatrix().rotateX(kPi / 2), Point(0, 0, 1)));
    EXPECT_TRUE(equivalent(Point2(1, 0) * AffineMatrix2().rotate(kPi / 2), Point2(0, 1)));
    // From x to negative y is a quarter turn backwards, whatever the lengths. The next call, with
    // true as its last argument, gives the same direction as 1.5 pi instead.
    EXPECT_DOUBLE_EQ(signedAngle({1, 0}, {0, -2}), -kPi / 2);
    EXPECT_DOUBLE_EQ(unitCircleRotation(-Vector::unitY, Vector::unitX, Vector::unitY, true),
                     1.5 * kPi);
    EXPECT_EQ(unitCircleRotation(-Vector::zero, Vector::unitX, Vector::unitY, false), 0);
}

TEST(Linear, TheOperationCalledLastActsFirst)
{
    // The scale gives (2, 2, 2) and the shift then (12, 2, 2); the other order would give (22, 2,
    // 2).
    EXPECT_EQ(Point(1, 1, 1) * AffineMatrix().translate(10, 0, 0).scale(2), Point(12, 2, 2));
    EXPECT_EQ(Point2(1, 1) * AffineMatrix2().translate(10, 0).scale(2), Point2(12, 2));
    const AffineMatrix turn = AffineMatrix().rotate(kPi, Line({1, 0, 0}, Normal::unitZ));
    EXPECT_TRUE(equivalent(Point::origin * turn, Point(2, 0, 0)));
    EXPECT_TRUE(equivalent(kSample * (skewed() * turn), kSample * skewed() * turn));
}

TEST(Linear, InversesUndo)
{
    EXPECT_TRUE(equivalent(kSample * skewed() * skewed().inverse(), kSample));
    const AffineMatrix2 flat = AffineMatrix2().translate(1, 2).rotate(0.4).scale(2, -3);
    EXPECT_TRUE(equivalent(Point2(kSample) * flat * flat.inverse(), Point2(kSample)));
    ProjMatrix lens(skewed());
    lens.at(2, 3) = -1;
    EXPECT_TRUE(equivalent(kSample * lens * lens.inverse(), kSample));
    // A scale of 0 cannot be undone, and the identity stands in for the inverse.
    EXPECT_EQ(AffineMatrix(0.0).inverse(), AffineMatrix::Identity);
    EXPECT_TRUE(equivalent(varnDecompose(skewed()), Vector(2, 0.5, 3)));
}

TEST(Linear, ATurnBetweenDirectionsArrivesAndNeverMirrors)
{
    // Opposite directions are included because their cross product is zero and gives no axis to
    // turn about.
    const Normal directions[] = {Normal::unitX,  -Normal::unitX, Normal::unitZ,
                                 -Normal::unitZ, {1, 2, 3},      {-1, -2, -3}};
    for (const Normal& from : directions) {
        for (const Normal& to : directions) {
            const AffineMatrix turn = AffineMatrix().rotate(from, to);
            EXPECT_TRUE(equivalent(from * turn, to));
            // A mirroring matrix would have the determinant -1.
            EXPECT_NEAR(turn.determinant(), 1, 1e-12);
            const AffineMatrix again =
                Quaternion().setFrame(turn.xAxis(), turn.yAxis(), turn.zAxis()).toMatrix();
            EXPECT_TRUE(equivalent(kSample * again, kSample * turn));
        }
    }
    EXPECT_EQ(AffineMatrix().rotate(Normal::unitY, -Normal::unitY).zAxis(), Vector::unitZ);
}

TEST(Linear, PlanesKeepTheirPoints)
{
    const ParamPlane plane(Point(1, 2, 3), Vector(2, 0, 1), Vector(1, 3, 0));
    const Point on = plane.eval(0.25, -2);
    // Four units off the plane along its normal: the parameters stay (0.25, -2), and mirroring
    // turns the distance 4 into -4.
    const Point above = on + plane.normal * 4;
    EXPECT_TRUE(equivalent(projectParam(above, plane), Point2(0.25, -2)));
    EXPECT_NEAR((plane * skewed()).eval(on * skewed()), 0, 1e-12);
    EXPECT_NEAR(plane.eval(above * AffineMatrix().mirror(plane)), -4, 1e-12);
    EXPECT_TRUE(equivalent(*intersect(Line(kSample, on), plane), on));
    // The line runs along the plane at a distance and never meets it.
    EXPECT_FALSE(intersect(Line(above, plane.u), plane));
}

TEST(Linear, RangesStartEmptyAndAreClosed)
{
    Range3d box;
    // Growing must not turn an empty range into a real one, nor must a transformation.
    box.grow(1);
    EXPECT_TRUE((box * skewed()).isEmpty());
    box.include(kSample);
    box.include(Range3d());
    EXPECT_EQ(box, Range3d(kSample));
    EXPECT_FALSE(box.isEmpty());

    // A range without height is not empty. Touching at (2, 0) counts as meeting, and 2.1 lies
    // outside by 0.1, which a tolerance of 0.2 accepts.
    const Range2d flat({0, 0}, {2, 0});
    EXPECT_TRUE(flat.intersects({{2, 0}, {3, 1}}));
    EXPECT_FALSE(flat.intersects(Range2d(), 1));
    EXPECT_FALSE(flat.contains(Range2d({1, 0}, {2.1, 0})));
    EXPECT_TRUE(flat.contains(Range2d({1, 0}, {2.1, 0}), 0.2));
}

TEST(Linear, LinesMeetOnTheSecondWhateverTheirLength)
{
    const Line first(Point(0, 0, 0), Point(1e-4, 0, 0));
    EXPECT_TRUE(
        equivalent(*intersect(first, Line(Point(3, -1, 5), Point(3, 29, 5))), Point(3, 0, 5)));
    EXPECT_FALSE(intersect(first, Line(kSample, -Normal::unitX)));
    EXPECT_EQ(ParamLine(kSample, kSample).projectBounded(Point::origin), kSample);
}

TEST(Linear, SegmentsMeetInAPointAlongAStretchOrNotAtAll)
{
    // The parameter runs from 0 to 1 along the segment from (0, 0) to (4, 0), so a crossing at x =
    // 1 gives 0.25. A gap of 1e-7 is within the tolerance of 1e-6, one of 1e-3 is not. Segments
    // that share the stretch from 3 to 4 meet but have no single point, and the parameter keeps
    // its -1.
    const struct {
        Point2 from, to;
        bool meet, hasPoint;
        double parameter;
    } cases[] = {
        {{1, -1}, {1, 1}, true, true, 0.25},   {{2, 1e-7}, {2, 1}, true, true, 0.5},
        {{4, 0}, {5, 0}, true, true, 1},       {{3, 0}, {5, 0}, true, false, -1},
        {{2, 1e-3}, {2, 1}, false, false, -1}, {{0, 1}, {4, 1}, false, false, -1},
    };
    for (const auto& c : cases) {
        double parameter = -1;
        Point2 point;
        bool hasPoint = false;
        EXPECT_EQ(
            doLineSegmentsIntersect({0, 0}, {4, 0}, c.from, c.to, parameter, point, 1e-6, hasPoint),
            c.meet);
        EXPECT_EQ(hasPoint, c.hasPoint);
        EXPECT_DOUBLE_EQ(parameter, c.parameter);
    }
}

TEST(Linear, TheCircumcentreIsEquallyFarFromAllCorners)
{
    const Point b(2, 1, 0), c(-1, 4, 1);
    Point center;
    ASSERT_TRUE(circumcenter(kSample, b, c, center));
    EXPECT_NEAR(distance(center, kSample), distance(center, b), 1e-12);
    EXPECT_NEAR(distance(center, kSample), distance(center, c), 1e-12);
    // The third corner lies on the line through the other two, and no circle passes through all
    // three.
    EXPECT_FALSE(circumcenter(b, c, lerp(b, c, 0.3), center));
}

} // namespace
