// The node that offsets each incoming group step by step. Its first output carries the rings of all
// steps of each layer, its second the regions that the last step leaves, at least one a group.
// `LayRings` hands on the rings as regions.
#pragma once

#include "Toolpath/Flows/WorkAhead.h"
#include "Toolpath/Model/ToolpathGroup.h"
#include "Toolpath/QZFlow/Algorithm.h"

#include <functional>
#include <memory>
#include <vector>

namespace zoTLP {

// The rings of one layer. Where walls may be too thin for their rings, these are still being laid
// on the pool when the layer's inner regions are handed on.
struct LayerRings {
    std::int32_t layer = -1;
    std::uint32_t inputPoints = 0;
    std::uint32_t innerPoints = 0;
    std::shared_ptr<hyUtil::Job<std::vector<Region>>> rings;
};

class OffsetRegions
    : public QZFlow::Algorithm<std::tuple<const ToolpathGroup>, std::tuple<LayerRings, Region>> {
public:
    using OffsetSelector = std::function<std::vector<double>(const ToolpathGroup&)>;

    OffsetRegions(std::vector<double> offsets, double downsampleLength);
    // Offsets the model and the support of a group apart, each by the steps chosen for it. A part
    // without steps has no rings, and its outlines are its inner regions. The model's walls that
    // are too thin for both sides of a ring get a middle bead in its place (see ThinWalls.h).
    OffsetRegions(OffsetSelector offsetSelector, double downsampleLength);

    void iterate(QZFlow::Output<LayerRings> rings, QZFlow::Output<Region> inner);

private:
    struct Part {
        ToolpathGroup outlines;
        std::vector<double> offsets;
        bool thinWalls = false;
    };

    struct Result {
        std::int32_t layer = -1;
        std::uint32_t inputPoints = 0;
        std::vector<Region> inner;
        std::shared_ptr<hyUtil::Job<std::vector<Region>>> rings;
    };

    std::vector<Part> partsOf(ToolpathGroup group) const;
    static Result offsetParts(std::vector<Part> parts, double downsampleLength);

    std::vector<double> m_offsets;
    OffsetSelector m_offsetSelector;
    double m_downsampleLength;
    WorkAhead<Result> m_work;
};

// Passes on the rings of each layer in order, at least one region a layer, once they are laid.
class LayRings : public QZFlow::Algorithm<std::tuple<const LayerRings>, std::tuple<Region>> {
public:
    void iterate(QZFlow::Output<Region> out);
};

} // namespace zoTLP
