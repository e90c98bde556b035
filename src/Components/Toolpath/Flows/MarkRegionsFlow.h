// Divides the inner regions (input 0) of each layer into solid and sparse regions, ready to be
// filled. The bridge regions (input 1) are cut out and passed on.
#pragma once

#include "Toolpath/Flows/LayerFlow.h"

namespace zoTLP {

class MarkRegionsFlow
    : public LayerFlow<MarkRegionsFlow, std::tuple<const Region, const ToolpathGroup>,
                       std::tuple<Region>> {
public:
    using LayerFlow::LayerFlow;

    void setup();
};

} // namespace zoTLP
