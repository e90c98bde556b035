/*
 * Finds the parameters at which a line is inside, or crosses, simple solids. Spheres, cylinders
 * and capsules come down to asking when a moving point is within a radius, and the resulting
 * ranges are intersected or merged. The cone solves a quadratic instead and returns the crossings
 * themselves.
 */
#include "Shapes/Spatial/Solids.h"

#include <algorithm>

using namespace hyLinear;

namespace hyGeom {
namespace {

constexpr Range1d kEverywhere(-HUGE_VAL, HUGE_VAL);

// The t for which offset + t * step is no longer than `radius`.
Range1d withinRadius(const Vector& offset, const Vector& step, double radius)
{
    const double speed2 = step.length2();
    // The point hardly moves, so it is inside for every t or for none. A line parallel to the
    // cylinder's axis ends up here.
    if (speed2 <= perpendicular2Tol)
        return offset.length() <= radius ? kEverywhere : Range1d();
    // With offset (-5, 3, 0), step (1, 0, 0) and radius 5, nearest is 5, slack is 25 - 9 = 16 and
    // reach is 4, so the range is 1 to 9.
    const double nearest = -dot(offset, step) / speed2;
    const double slack = radius * radius - (offset + step * nearest).length2();
    if (slack < 0)
        return {};
    const double reach = std::sqrt(slack / speed2);
    return {nearest - reach, nearest + reach};
}

Range1d throughSphere(const Line& line, const Point& center, double radius)
{
    return withinRadius(line.origin - center, line.direction, radius);
}

Range1d throughCylinder(const Line& line, int axis, double radius, double length)
{
    Vector offset(line.origin), step = line.direction;
    // Being within length / 2 of the middle means lying between the caps at 0 and length, so the
    // same test serves in one dimension. This must come before the axis component is cleared.
    const Vector fromMiddle(offset[axis] - length / 2, 0, 0), climb(step[axis], 0, 0);
    offset[axis] = step[axis] = 0;
    const Range1d tube = withinRadius(offset, step, radius);
    const Range1d slab = withinRadius(fromMiddle, climb, length / 2);
    const Range1d both(std::max(tube.min, slab.min), std::min(tube.max, slab.max));
    // Crossed ends become the plain empty range, because the capsule goes on to merge this one
    // with others.
    return both.isEmpty() ? Range1d() : both;
}

std::optional<Range1d> asResult(const Line& line, const Range1d& range)
{
    return line.isValid() && !range.isEmpty() ? std::optional(range) : std::nullopt;
}

} // namespace

std::optional<Range1d> lineSphereIntersect(const Line& line, const Point& center, double radius)
{
    return asResult(line, throughSphere(line, center, radius));
}

std::optional<Range1d> lineCappedCylinderIntersect(const Line& line, int axis, double radius,
                                                   double length)
{
    return asResult(line, throughCylinder(line, axis, radius, length));
}

std::optional<Range1d> lineCapsuleIntersect(const Line& line, double radius, double length)
{
    // A capsule is convex, so the line is inside along a single stretch, and merging the three
    // ranges covers no real gap.
    Range1d inside = throughCylinder(line, 2, radius, length);
    inside.include(throughSphere(line, Point::origin, radius));
    inside.include(throughSphere(line, {0, 0, length}, radius));
    return asResult(line, inside);
}

std::vector<double> lineConeIntersect(const ParamLine& line, const Line& coneAxis, double halfAngle)
{
    const Vector offset = line.origin - coneAxis.origin;
    const double cosine2 = std::cos(halfAngle) * std::cos(halfAngle);
    // With p = q this is 0 when p makes the half angle with the axis or with its opposite,
    // provided that the axis direction has unit length.
    const auto form = [&](const Vector& p, const Vector& q) {
        return dot(p, coneAxis.direction) * dot(q, coneAxis.direction) - cosine2 * dot(p, q);
    };
    // For a 45 degree cone along z, a line from (-3, 0, 2) along x has a = -0.5, b = 1.5 and c =
    // -2.5, so q is -2.5 and the roots are 1 and 5.
    const double a = form(line.direction, line.direction), b = form(line.direction, offset),
                 c = form(offset, offset);
    const double discriminant = b * b - a * c;
    if (discriminant < 0)
        return {};

    // This form of the roots stays exact for a line that runs along the surface, where a vanishes
    // and only one root is left.
    const double q = -(b + std::copysign(std::sqrt(discriminant), b));
    const bool alongSurface = std::abs(a) <= perpendicular2Tol * line.direction.length2();
    std::vector<double> parameters;
    const auto addIfOnCone = [&](double t) {
        // The quadratic also describes the mirrored cone behind the apex, whose crossings are left
        // out here.
        if (dot(line.eval(t) - coneAxis.origin, coneAxis.direction) >= 0)
            parameters.push_back(t);
    };
    if (q != 0)
        addIfOnCone(c / q);
    if (!alongSurface)
        addIfOnCone(q / a);
    std::sort(parameters.begin(), parameters.end());
    return parameters;
}

} // namespace hyGeom
