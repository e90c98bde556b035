// The node that looks for bridges in each inner region (input 1) above layer 0, over the outlines
// of the layer below (input 0, one group a layer). For each bridged area it emits the lines on
// output 0 and the outlines on output 1; a region without any gets one empty group on each. With
// bridging off both streams are empty.
#pragma once

#include "Toolpath/Bridges/IdentifyBridges.h"
#include "Toolpath/Flows/WorkAhead.h"
#include "Toolpath/Geometry/LayerLoops.h"
#include "Toolpath/QZFlow/Algorithm.h"

#include <memory>

namespace zoTLP {

class IdentifyBridges : public QZFlow::Algorithm<std::tuple<const ToolpathGroup, const Region>,
                                                 std::tuple<ToolpathGroup, ToolpathGroup>> {
public:
    explicit IdentifyBridges(const BridgeSettings& settings) : m_settings(settings) {}

    void iterate(QZFlow::Output<ToolpathGroup> toolpaths, QZFlow::Output<ToolpathGroup> regions);

private:
    struct Result {
        std::int32_t layer = -1;
        DetectedBridges detected;
    };

    std::shared_ptr<const LayerLoops> layerBelow(std::int32_t layer);
    static void emitGroups(Result result, QZFlow::Output<ToolpathGroup> toolpaths,
                           QZFlow::Output<ToolpathGroup> regions);

    BridgeSettings m_settings;
    std::shared_ptr<const LayerLoops> m_below;
    WorkAhead<Result> m_work;
};

} // namespace zoTLP
