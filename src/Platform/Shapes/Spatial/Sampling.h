// Evenly spread directions.
#pragma once

#include "Keel/Linear/Vector.h"

#include <vector>

namespace hyGeom {

// A Fibonacci spiral: each direction has a band of equal area and lies a golden angle from the
// last.
inline std::vector<hyLinear::Normal> computeQuasiRandomSphereSampling(int count)
{
    const double goldenAngle = hyLinear::kPi * (3 - std::sqrt(5.0));
    std::vector<hyLinear::Normal> directions;
    for (int i = 0; i < count; ++i) {
        const double z = 1 - (2.0 * i + 1) / count;
        const double radius = std::sqrt(1 - z * z);
        directions.emplace_back(radius * std::cos(i * goldenAngle),
                                radius * std::sin(i * goldenAngle), z);
    }
    return directions;
}

} // namespace hyGeom
