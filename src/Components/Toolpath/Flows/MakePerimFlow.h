// Turns the outlines of each layer into perimeters. Output 0 is one group of perimeters a layer;
// output 1 is the inner regions, bounded by the centre line of the innermost perimeter.
#pragma once

#include "Toolpath/Flows/LayerFlow.h"

namespace zoTLP {

class MakePerimFlow : public LayerFlow<MakePerimFlow, std::tuple<const ToolpathGroup>,
                                       std::tuple<ToolpathGroup, Region>> {
public:
    using LayerFlow::LayerFlow;

    void setup();
};

} // namespace zoTLP
