// The node that turns the marked regions of each layer into fill regions, half a bead smaller. For
// each extruder and polygon it emits the solid regions (top and bottom joined), then the sparse,
// then the bridge regions; a layer with none of them gets one empty region.
#pragma once

#include "Toolpath/Flows/LayerNodes.h"
#include "Toolpath/Flows/WorkAhead.h"

#include <vector>

namespace zoTLP {

class CollateRegions : public Stage<Region, Region> {
public:
    explicit CollateRegions(double beadWidth) : m_beadWidth(beadWidth) {}

    void iterate(QZFlow::Output<Region> out);

private:
    double m_beadWidth;
    std::int32_t m_layerCounter = 0; // the next layer to start
    WorkAhead<std::vector<Region>> m_work;
};

} // namespace zoTLP
