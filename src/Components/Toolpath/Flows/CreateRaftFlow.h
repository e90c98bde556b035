// Lays a raft under the sliced regions: one group for each raft layer, counted from the bed, or an
// empty stream when the raft is off.
#pragma once

#include "Toolpath/Flows/LayerFlow.h"

namespace zoTLP {

class CreateRaftFlow
    : public LayerFlow<CreateRaftFlow, std::tuple<const Region>, std::tuple<ToolpathGroup>> {
public:
    using LayerFlow::LayerFlow;

    void setup();
};

} // namespace zoTLP
