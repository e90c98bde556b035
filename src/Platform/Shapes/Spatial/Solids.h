// Where unbounded lines pass through simple solids. A range holds the line's parameters at entry
// (min) and exit (max); a miss gives none.
#pragma once

#include "Keel/Linear/Line.h"
#include "Keel/Linear/Range.h"

#include <optional>
#include <vector>

namespace hyGeom {

std::optional<hyLinear::Range1d> lineSphereIntersect(const hyLinear::Line& line,
                                                     const hyLinear::Point& center, double radius);

// A cylinder with flat ends, from the origin to `length` along the axis 0, 1 or 2.
std::optional<hyLinear::Range1d> lineCappedCylinderIntersect(const hyLinear::Line& line, int axis,
                                                             double radius, double length);

// All points within `radius` of the segment from the origin to `length` along z.
std::optional<hyLinear::Range1d> lineCapsuleIntersect(const hyLinear::Line& line, double radius,
                                                      double length);

// The parameters, ascending, at which the line meets the surface of the endless cone that opens
// from the origin of `coneAxis` in its direction. `halfAngle` lies between the axis and the
// surface.
std::vector<double> lineConeIntersect(const hyLinear::ParamLine& line,
                                      const hyLinear::Line& coneAxis, double halfAngle);

} // namespace hyGeom
