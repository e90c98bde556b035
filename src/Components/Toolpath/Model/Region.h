// One connected area of a layer: its outer loop, followed by its holes.
#pragma once

#include "Toolpath/Model/Toolpath.h"

namespace zoTLP {

struct ToolpathGroup;

struct Region {
    std::int32_t layer = -1;
    std::vector<Toolpath> toolpaths;

    Region() = default;
    Region(std::initializer_list<Toolpath> loops) : toolpaths(loops) {}
    explicit Region(Toolpath outline) { toolpaths.push_back(std::move(outline)); }

    // Appends the group's toolpaths and takes its layer.
    void addToolpaths(ToolpathGroup group);
};

} // namespace zoTLP
