// Fills marked regions: one group for each region, empty when the region gets no fill.
#pragma once

#include "Toolpath/Flows/LayerFlow.h"

namespace zoTLP {

class MakeFillFlow
    : public LayerFlow<MakeFillFlow, std::tuple<const Region>, std::tuple<ToolpathGroup>> {
public:
    using LayerFlow::LayerFlow;

    void setup();
};

} // namespace zoTLP
