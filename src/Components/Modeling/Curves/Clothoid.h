// A closed curve through given points whose curvature changes linearly between them.
#pragma once

#include "Keel/Linear/Point.h"

#include <vector>

namespace hyModeling {

// Point i becomes result[i * 2^levels], and each result point gets a signed curvature, positive for
// a left turn. False, with nothing written, for fewer than 3 points or fewer than 1 level. An
// iteration that does not converge still gives true, and its last state.
bool closedDiscreteClothoid(const std::vector<hyLinear::Point2>& points, int levels,
                            std::vector<hyLinear::Point2>& result, std::vector<double>& curvatures);
bool closedDiscreteClothoid(const std::vector<hyLinear::Point2>& points, int levels,
                            std::vector<hyLinear::Point2>& result);

} // namespace hyModeling
