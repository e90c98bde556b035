// Where lines, planes and segments meet, and other questions about several points at once.
#pragma once

#include "Keel/Linear/Line.h"
#include "Keel/Linear/Plane.h"

#include <optional>

namespace hyLinear {

// In every `intersect`, `tolerance` bounds the squared sine of the angle at which the two count as
// parallel, so the answer does not depend on any length. The forms with a flag always give a finite
// point; the others give none for parallels.

// The point of `second` that is nearest to `first`, so skew lines succeed.
Point intersect(const Line& first, const Line& second, bool& parallel,
                double tolerance = perpendicular2Tol);
Point intersect(const Line& line, const Plane& plane, bool& parallel,
                double tolerance = perpendicular2Tol);
std::optional<Point> intersect(const Line& first, const Line& second,
                               double tolerance = perpendicular2Tol);
std::optional<Point> intersect(const Line& line, const Plane& plane,
                               double tolerance = perpendicular2Tol);
// The lines are unbounded.
std::optional<Point2> intersect(const ParamLine2& first, const ParamLine2& second,
                                double tolerance = perpendicular2Tol);

// Whether the segments a and b come within the distance `tolerance` of each other. `hasPoint` tells
// whether `point` and its `parameter` along a (0 to 1) were written: segments that overlap along a
// stretch meet without a point.
bool doLineSegmentsIntersect(const Point2& a0, const Point2& a1, const Point2& b0, const Point2& b1,
                             double& parameter, Point2& point, double tolerance, bool& hasPoint);

// Whether the three lie within the distance `tolerance` of one line.
bool areCollinear(const Point& a, const Point& b, const Point& c, double tolerance = epsilonTol);

// The centre of the circle through three points; false when they are collinear.
bool circumcenter(const Point& a, const Point& b, const Point& c, Point& center,
                  double tolerance = epsilonTol);

} // namespace hyLinear
