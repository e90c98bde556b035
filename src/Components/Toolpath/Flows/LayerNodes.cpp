/*
 * Gathers streams that run layer by layer into one result for a layer number. Both iterate methods
 * pass their own counter to a shared loop and step it by one, so a call writes at most one group.
 * The accumulating function instead advances a reader that its caller holds.
 */
#include "Toolpath/Flows/LayerNodes.h"

#include "Toolpath/Debug/Log.h"
#include "Toolpath/Flows/LayerGeometry.h"

namespace zoTLP {
namespace {

template <class Item>
void mergeIntoLayer(const char* nodeName, Stage<Item, ToolpathGroup>& node, std::int32_t layer,
                    QZFlow::Output<ToolpathGroup> out)
{
    ToolpathGroup merged = emptyGroup(layer);
    while (!node.atEnd() && node.input()->layer <= layer)
        merged.addToolpaths(node.next().toolpaths);
    // With items on layers 0 and 2 only, the call for 1 still writes an empty group, because input
    // remains.
    if (merged.empty() && node.atEnd())
        return;

    TP_LOG("TPFLOW", 3) << nodeName << ": layer=" << layer << " merged=" << merged.size()
                        << std::endl;
    *out++ = std::move(merged);
}

} // namespace

void MergeRegionsIntoLayer::iterate(QZFlow::Output<ToolpathGroup> out)
{
    mergeIntoLayer<Region>("MergeRegionsIntoLayer", *this, m_layerCounter++, out);
}

void MergeToolpathGroupsIntoLayer::iterate(QZFlow::Output<ToolpathGroup> out)
{
    mergeIntoLayer<ToolpathGroup>("MergeToolpathGroupsIntoLayer", *this, m_nextLayer++, out);
}

std::vector<Region> accumulateRegionsForLayer(RegionReader& begin, const RegionReader& end,
                                              std::int32_t layer)
{
    std::vector<Region> regions;
    // Expects rising layers: a lower one queued behind a higher one is reached only by a later
    // call, which drops it.
    for (; begin != end && begin->layer <= layer; ++begin) {
        if (begin->layer == layer)
            regions.push_back(begin.take());
    }
    return regions;
}

} // namespace zoTLP
