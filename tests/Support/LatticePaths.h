// Random toolpaths for the tests of spatial indexes.
#pragma once

#include "Toolpath/Model/ToolpathGroup.h"

#include <random>

namespace fixtures {

// Random walks on a coarse lattice, so that segments often touch, overlap and lie on the borders
// of leaves and cells.
inline zoTLP::ToolpathGroup scribbles(std::mt19937& random, int count)
{
    const auto steps = [&](int limit) {
        return 0.125f * float(int(random() % (2 * limit + 1)) - limit);
    };
    zoTLP::ToolpathGroup group;
    for (int i = 0; i < count; ++i) {
        zoTLP::Toolpath path{{steps(80), steps(80)}};
        for (int points = int(random() % 5); points > 0; --points)
            path.push_back(path.getLastPoint().x + steps(8), path.getLastPoint().y + steps(8));
        group.push_back(path);
    }
    return group;
}

// Straight segments of any length and direction across the same lattice.
inline zoTLP::ToolpathGroup lines(std::mt19937& random, int count)
{
    const auto step = [&] { return 0.125f * float(int(random() % 161) - 80); };
    zoTLP::ToolpathGroup group;
    for (int i = 0; i < count; ++i)
        group.push_back(zoTLP::Toolpath{{step(), step()}, {step(), step()}});
    return group;
}

} // namespace fixtures
