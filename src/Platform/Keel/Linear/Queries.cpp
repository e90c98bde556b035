/*
 * Answers where lines, planes and segments meet by comparing cross or dot products with a
 * tolerance before dividing by them. The forms of `intersect` that return an optional point in
 * space call the flagged forms and drop the fallback point when the flag is set. The segment test
 * first looks for a true crossing and only then for ends that touch, gathering the touches as a
 * range of parameters along the first segment.
 */
#include "Keel/Linear/Queries.h"

#include <algorithm>

namespace hyLinear {
namespace {

// Guards against a quotient that overflowed because its divisor was tiny.
Point pointAtOrOrigin(const Line& line, double distance)
{
    return std::isfinite(distance) ? line.eval(distance) : line.origin;
}

// The parameters along `a` at which an end of either segment touches the other segment.
Range1d touchingParameters(const ParamLine2& a, const ParamLine2& b, double tolerance)
{
    // Stays empty when nothing touches. Segments that overlap along a stretch give a range from
    // the first touching end to the last.
    Range1d touching;
    for (const double end : {0.0, 1.0}) {
        if (equivalent(a.eval(end), b.projectBounded(a.eval(end)), tolerance))
            touching.include(end);
        if (equivalent(b.eval(end), a.projectBounded(b.eval(end)), tolerance))
            touching.include(a.projectParamBounded(b.eval(end)));
    }
    return touching;
}

std::optional<double> crossingParameter(const ParamLine2& a, const ParamLine2& b)
{
    // A segment of zero length also counts as parallel here, as both sides of that test are zero.
    // Past this point `area` is not zero.
    if (isParallel(Vector(a.direction.x, a.direction.y, 0),
                   Vector(b.direction.x, b.direction.y, 0)))
        return std::nullopt;
    const double area = cross2(a.direction, b.direction);
    const double alongA = cross2(b.origin - a.origin, b.direction) / area;
    const double alongB = cross2(b.origin - a.origin, a.direction) / area;
    const Range1d segment(0, 1);
    if (segment.contains(alongA) && segment.contains(alongB))
        return alongA;
    return std::nullopt;
}

} // namespace

Point intersect(const Line& first, const Line& second, bool& parallel, double tolerance)
{
    const Vector across = cross(first.direction, second.direction);
    const double sine2 = across.length2();
    parallel = sine2 <= tolerance;
    if (parallel)
        return project(first.origin, second);
    // With `first` along x through the origin and `second` through (2, -3, 5) along y, the
    // quotient is 3 and the point is (2, 0, 5).
    return pointAtOrOrigin(
        second, dot(cross(second.origin - first.origin, first.direction), across) / sine2);
}

Point intersect(const Line& line, const Plane& plane, bool& parallel, double tolerance)
{
    const double sine = dot(line.direction, plane.normal);
    parallel = sine * sine <= tolerance;
    // The flag follows the caller's tolerance, but the fallback is kept for nearly exact
    // parallels. With tolerance 1e-4 and sine 1e-3, `parallel` is true and the real crossing is
    // still returned.
    if (sine * sine <= std::min(tolerance, perpendicular2Tol))
        return project(line.origin, plane);
    return pointAtOrOrigin(line, -plane.eval(line.origin) / sine);
}

std::optional<Point> intersect(const Line& first, const Line& second, double tolerance)
{
    bool parallel = false;
    const Point point = intersect(first, second, parallel, tolerance);
    return parallel ? std::nullopt : std::optional(point);
}

std::optional<Point> intersect(const Line& line, const Plane& plane, double tolerance)
{
    bool parallel = false;
    const Point point = intersect(line, plane, parallel, tolerance);
    return parallel ? std::nullopt : std::optional(point);
}

std::optional<Point2> intersect(const ParamLine2& first, const ParamLine2& second, double tolerance)
{
    const double area = cross2(first.direction, second.direction);
    // The directions need not be unit vectors, so the bound is scaled by both squared lengths. A
    // zero direction gives 0 <= 0 and no point.
    if (area * area <= tolerance * first.direction.length2() * second.direction.length2())
        return std::nullopt;
    return first.eval(cross2(second.origin - first.origin, second.direction) / area);
}

bool doLineSegmentsIntersect(const Point2& a0, const Point2& a1, const Point2& b0, const Point2& b1,
                             double& parameter, Point2& point, double tolerance, bool& hasPoint)
{
    const ParamLine2 a(a0, a1), b(b0, b1);
    const std::optional<double> crossing = crossingParameter(a, b);
    const Range1d meeting = crossing ? Range1d(*crossing) : touchingParameters(a, b, tolerance);
    // The length of a turns the parameter range into a distance. For a from x = 0 to 4 and b from
    // 2 to 6, the range is 0.5 to 1, a stretch of 2, so they meet without a point.
    hasPoint = !meeting.isEmpty() && meeting.size() * a.length() <= 2 * tolerance;
    if (hasPoint) {
        parameter = meeting.mid();
        point = a.eval(parameter);
    }
    return !meeting.isEmpty();
}

bool areCollinear(const Point& a, const Point& b, const Point& c, double tolerance)
{
    // Twice the triangle's area over its longest side is its smallest height.
    const double longest2 = std::max({distance2(a, b), distance2(b, c), distance2(c, a)});
    // Comparing squares avoids a division, so three coincident points give 0 <= 0 and count as
    // collinear.
    return cross(b - a, c - a).length2() <= tolerance * tolerance * longest2;
}

bool circumcenter(const Point& a, const Point& b, const Point& c, Point& center, double tolerance)
{
    if (areCollinear(a, b, c, tolerance))
        return false;
    const Vector u = b - a, v = c - a;
    const Vector normal = cross(u, v);
    // The collinear test above keeps the divisor from being zero. For u = (2, 0, 0) and v = (0, 2,
    // 0) the offset from a is (32, 32, 0) / 32 = (1, 1, 0).
    center = a + cross(u.length2() * v - v.length2() * u, normal) / (2 * normal.length2());
    return true;
}

} // namespace hyLinear
