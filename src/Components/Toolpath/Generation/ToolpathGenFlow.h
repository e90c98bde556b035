// From the sliced regions of a job, in layer order, to its finished layers: one group for each
// print layer, with its toolpaths connected and their z and bead sizes set.
//
//     regions -+- layers -+- perimeters -+- marking - fills -+- connection - bead sizes - callback
//              |          +--------------+- bridges ---------+
//              +- raft, skirt or brim, ooze wall ------------+
//
// Priming reads the whole input, as the raft, the skirt and the ooze wall look at all of it; the
// layers are then made as they are asked for.
#pragma once

#include "Toolpath/Flows/LayerFlow.h"

#include <functional>

namespace zoTLP {

class ToolpathGenFlow
    : public LayerFlow<ToolpathGenFlow, std::tuple<Region>, std::tuple<ToolpathGroup>> {
public:
    using Callback = std::function<void(const ToolpathGroup&)>;

    // The callback sees each layer before the flow's reader does, on the reader's thread. An empty
    // one throws std::bad_function_call at the first layer.
    ToolpathGenFlow(Callback callback, const ProjectSettings& settings)
        : LayerFlow(settings), m_callback(std::move(callback))
    {}

    void setup();

private:
    Callback m_callback;
};

} // namespace zoTLP
