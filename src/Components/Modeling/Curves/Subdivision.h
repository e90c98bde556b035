// Three ways to refine a closed polygon. Each level doubles the points, so that point i ends up at
// result[i * 2^levels]. Fewer than 3 points, or fewer than 1 level, give a copy of the input.
#pragma once

#include "Keel/Linear/Point.h"

#include <vector>

namespace hyModeling {

using Polygon = std::vector<hyLinear::Point>;

inline constexpr double kDefaultSmoothingWeights[3] = {0.15, 0.7, 0.15};

// Inserts midpoints, then moves each older point to a blend of the midpoint before it, itself and
// the midpoint after it, by the three `weights`. The input points listed in `fixedPoints` stay.
void closedSubdivCurve(const Polygon& points, int levels, const double* weights,
                       const std::vector<int>& fixedPoints, Polygon& result);

inline void closedSubdivCurve(const Polygon& points, int levels,
                              const std::vector<int>& fixedPoints, Polygon& result)
{
    closedSubdivCurve(points, levels, kDefaultSmoothingWeights, fixedPoints, result);
}

inline void closedSubdivCurve(const Polygon& points, int levels, const double* weights,
                              Polygon& result)
{
    closedSubdivCurve(points, levels, weights, {}, result);
}

inline void closedSubdivCurve(const Polygon& points, int levels, Polygon& result)
{
    closedSubdivCurve(points, levels, kDefaultSmoothingWeights, {}, result);
}

// The interpolating four-point scheme of Beccari, Casciola and Romani. A tension of 1 is the
// classic scheme; cos(2 pi / n) keeps a regular n-gon on its circle.
void closedFourPointSubdivCurve(const Polygon& points, int levels, double tension, Polygon& result);

// Interpolates with circular arcs, so points of one circle stay on it however they are spaced.
void closedCirclePreservingSubdivCurve(const Polygon& points, int levels, Polygon& result);

} // namespace hyModeling
