/*
 * Answers small questions about points and segments in the x-y plane, and builds up 2D transforms
 * one step at a time. Segments can be tested in two ways: a double precision test with a tolerance
 * that can also give the crossing, and a single precision one that only says yes or no. The
 * functions share no state.
 */
#include "Toolpath/Geometry/PlaneGeometry.h"

#include "Keel/Linear/Queries.h"

#include <algorithm>

namespace zoTLP {
namespace {

bool intervalsOverlap(float a1, float a2, float b1, float b2)
{
    return std::max(a1, a2) >= std::min(b1, b2) && std::max(b1, b2) >= std::min(a1, a2);
}

} // namespace

bool lineSegmentsIntersect(const hyLinear::PointFlt& a, const hyLinear::PointFlt& b,
                           const hyLinear::PointFlt& c, const hyLinear::PointFlt& d,
                           hyLinear::PointFlt& crossing)
{
    using hyLinear::Point2;
    double parameter = 0;
    Point2 point;
    bool hasPoint = false;
    const bool meet = hyLinear::doLineSegmentsIntersect(
        Point2(a), Point2(b), Point2(c), Point2(d), parameter, point, kPointTolerance, hasPoint);
    // `crossing` keeps the caller's value when the segments miss each other or meet without a
    // single point.
    if (meet && hasPoint) {
        crossing.x = float(point.x);
        crossing.y = float(point.y);
    }
    return meet;
}

bool lineSegmentsIntersectFast2D(const ToolpathPoint& p1, const ToolpathPoint& p2,
                                 const ToolpathPoint& p3, const ToolpathPoint& p4)
{
    const float ax = p2.x - p1.x, ay = p2.y - p1.y;
    const float bx = p4.x - p3.x, by = p4.y - p3.y;
    const float cx = p3.x - p1.x, cy = p3.y - p1.y;
    const float denominator = ax * by - ay * bx;
    const float numerator = ay * cx - ax * cy;
    // `t` runs along p1-p2 and `u` along p3-p4. For (0,0)-(2,0) and (1,-1)-(1,1) the denominator
    // is 4 and both come to 0.5, so they meet.
    if (denominator != 0) {
        const float inverse = 1 / denominator;
        const float u = numerator * inverse, t = (by * cx - bx * cy) * inverse;
        return u >= 0 && u <= 1 && t >= 0 && t <= 1;
    }
    // Parallel, or one segment has no length. A zero numerator puts p3 on the line through p1-p2,
    // and the extents must then overlap on both axes, as on an upright line x alone tells nothing.
    const bool collinear = numerator == 0 && (ax != 0 || ay != 0);
    return collinear && intervalsOverlap(p1.x, p2.x, p3.x, p4.x) &&
           intervalsOverlap(p1.y, p2.y, p3.y, p4.y);
}

bool lineSegmentsIntersectFast2D(const Toolpath& a, const Toolpath& b)
{
    // Pairs of successive points only: no edge from the last point back to the first is tested,
    // and a path of fewer than two points meets nothing.
    for (std::size_t i = 1; i < a.size(); ++i) {
        for (std::size_t j = 1; j < b.size(); ++j) {
            if (lineSegmentsIntersectFast2D(a[i - 1], a[i], b[j - 1], b[j]))
                return true;
        }
    }
    return false;
}

double angle2D(const ToolpathPoint& a, const ToolpathPoint& b, const ToolpathPoint& c)
{
    // Both vectors point towards b; turning both round leaves the angle between them as it is.
    return hyLinear::signedAngle(hyLinear::Vector2(b.x - a.x, b.y - a.y),
                                 hyLinear::Vector2(b.x - c.x, b.y - c.y));
}

void concatTranslation(hyLinear::AffineMatrix2& matrix, double dx, double dy)
{
    hyLinear::AffineMatrix2 step;
    step.translate(dx, dy);
    // The order of the factors matters: a shift by (1, 0) and then a half turn takes the origin to
    // (-1, 0), the other way round to (1, 0).
    matrix = matrix * step;
}

void concatRotation(hyLinear::AffineMatrix2& matrix, double angle)
{
    hyLinear::AffineMatrix2 step;
    step.rotate(angle);
    matrix = matrix * step;
}

void concatScale(hyLinear::AffineMatrix2& matrix, double sx, double sy)
{
    hyLinear::AffineMatrix2 step;
    step.scale(sx, sy);
    matrix = matrix * step;
}

hyLinear::Point2 polarPoint(const hyLinear::Point2& origin, double radius, double angle)
{
    return {origin.x + radius * std::cos(angle), origin.y + radius * std::sin(angle)};
}

hyLinear::Point2 midPoint(const hyLinear::Point2& a, const hyLinear::Point2& b)
{
    return {(a.x + b.x) * 0.5, (a.y + b.y) * 0.5};
}

} // namespace zoTLP
