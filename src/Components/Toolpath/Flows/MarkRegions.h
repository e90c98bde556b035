// The node that splits the area of each layer by comparing it with its neighbours: bottom is what
// some layer of the bottom shells below leaves uncovered, top likewise above, and sparse the rest.
//
// Input 0 has exactly one group for every layer from 0; input 1 has the bridge regions, which are
// cut out. A layer comes out as the bottom, top and sparse regions of each polygon, then one region
// for each bridge outline, and as one empty region when there is nothing else.
#pragma once

#include "Toolpath/Flows/WorkAhead.h"
#include "Toolpath/Model/ToolpathGroup.h"
#include "Toolpath/QZFlow/Algorithm.h"
#include "Toolpath/Settings/SettingRecords.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace zoTLP {

class MarkRegions : public QZFlow::Algorithm<std::tuple<const ToolpathGroup, const ToolpathGroup>,
                                             std::tuple<Region>> {
public:
    explicit MarkRegions(const MarkSettings& settings) : m_settings(settings) {}

    void iterate(QZFlow::Output<Region> out);

private:
    class Layer;
    class Step;
    class Cover;
    struct LayerJob;

    struct MarkedPolygon {
        std::vector<Region> bottom;
        std::vector<Region> top;
        std::vector<Region> sparse;
    };

    struct MarkedLayer {
        std::int32_t layer = -1;
        std::vector<MarkedPolygon> polygons;
        ToolpathGroup bridges;
    };

    using LayerRange = std::pair<std::int64_t, std::int64_t>; // the first layer and the count

    bool startNextLayer();
    ToolpathGroup readBridges(std::int32_t layer);
    void moveWindowTo(std::int32_t layer);
    void readUpTo(std::int64_t layer);          // and the top shells above it
    LayerRange below(std::int64_t layer) const; // the bottom shells under the layer
    LayerRange above(std::int64_t layer) const;
    std::shared_ptr<Cover> coverOf(LayerRange range);
    std::shared_ptr<const Step> stepTo(std::int64_t layer) const; // from the layer under it
    double drift() const;
    static std::vector<Region> numberRegions(MarkedLayer marked);

    MarkSettings m_settings;
    std::int32_t m_layerCounter = 0; // the next layer to start
    // The layers of the shells around it. They are taken out of the stream, whose cache moves its
    // items, because the jobs read them from other threads.
    std::map<std::int64_t, std::shared_ptr<const Layer>> m_window;
    // From the layer under each layer of the window to it.
    std::map<std::int64_t, std::shared_ptr<const Step>> m_steps;
    // With as many top as bottom shells, the cover above one layer is the cover below a later one.
    std::map<LayerRange, std::shared_ptr<Cover>> m_covers;
    WorkAhead<MarkedLayer> m_work;
};

} // namespace zoTLP
