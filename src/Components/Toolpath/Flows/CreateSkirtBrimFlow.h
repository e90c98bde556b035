// Draws loops around the sliced regions on the first layers: a skirt, or a brim when their distance
// is 0. One group for each loop, or an empty stream when none is wanted.
#pragma once

#include "Toolpath/Flows/LayerFlow.h"

namespace zoTLP {

class CreateSkirtBrimFlow
    : public LayerFlow<CreateSkirtBrimFlow, std::tuple<const Region>, std::tuple<ToolpathGroup>> {
public:
    using LayerFlow::LayerFlow;

    void setup();
};

} // namespace zoTLP
