// The first stages of operation generation: they take the layers apart into single toolpaths and
// move each to where the machine prints it.
#pragma once

#include "Toolpath/Model/ToolpathGroup.h"
#include "Toolpath/QZFlow/Algorithm.h"

namespace zoTLP {

// Stamps each toolpath with its group's layer. A layer without toolpaths vanishes.
struct FlattenToolpathGroups
    : QZFlow::Algorithm<std::tuple<const ToolpathGroup>, std::tuple<Toolpath>> {
    void iterate(QZFlow::Output<Toolpath> out);
};

// Translates every toolpath.
struct TransformToolpaths : QZFlow::FunctionAlgorithm<Toolpath, Toolpath> {
    TransformToolpaths(float x, float y, float z);
};

// Raises the first layer over a raft, so that the part comes off it.
struct BumpFirstLayer : QZFlow::FunctionAlgorithm<Toolpath, Toolpath> {
    explicit BumpFirstLayer(float zbump);
};

} // namespace zoTLP
