// Gathers everything that is printed on a layer and connects it: one group for each print layer.
//
// Print layers count from the bed and model layers from the top of the raft. The prime lines, the
// raft and the skirt come numbered the first way, all other inputs the second.
#pragma once

#include "Toolpath/Flows/LayerFlow.h"

namespace zoTLP {

class ConnectFlow
    : public LayerFlow<ConnectFlow,
                       std::tuple<const ToolpathGroup, const ToolpathGroup, const ToolpathGroup,
                                  const ToolpathGroup, const ToolpathGroup, const ToolpathGroup,
                                  const ToolpathGroup, const Region>,
                       std::tuple<ToolpathGroup>> {
public:
    enum Input { Prime, Raft, SkirtBrim, Perimeters, Fills, Bridges, OozeWall, Regions };

    using LayerFlow::LayerFlow;

    // Throws std::out_of_range for a printer without extruders.
    void setup();
};

} // namespace zoTLP
