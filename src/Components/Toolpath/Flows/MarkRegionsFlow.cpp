/*
 * Chains the nodes that shrink each layer's inner regions to the edge of the innermost perimeter,
 * merge them by layer, mark them against their neighbours and collate the result. The bridge
 * regions skip the shrinking and join at the marking.
 */
#include "Toolpath/Flows/MarkRegionsFlow.h"

#include "Toolpath/Flows/CollateRegions.h"
#include "Toolpath/Flows/MarkRegions.h"
#include "Toolpath/Flows/OffsetRegions.h"
#include "Toolpath/Flows/WriteLayerDebug.h"

namespace zoTLP {

void MarkRegionsFlow::setup()
{
    using QZFlow::AlgoFactory;

    const double width = m_settings.getDbl("profile.extrusion_width");
    const double fillBead = width * m_settings.getDbl("profile.extrusion_width_infill_multiplier");
    const double perimeterBead =
        width * m_settings.getDbl("profile.extrusion_width_perimeters_multiplier");
    // From the centre line of the innermost perimeter to its inner edge.
    const std::vector<double> toInnerEdge{-0.5 * perimeterBead};

    auto& groups = makeNode(AlgoFactory<RegionToGroup>(), input<0>());
    // With a perimeter bead of 0.5 the single step is -0.25; fixed steps like this bring no search
    // for thin walls.
    auto& offset = makeNode(AlgoFactory<OffsetRegions>(toInnerEdge, 0.0), groups);
    // LayRings takes the rings from the first output, and nothing here reads this second one.
    offset.cache<1>().keepOnlyNewest();
    auto& inset = makeNodeObserved(AlgoFactory<LayRings>(),
                                   make<WriteLayerDebug>("/innerRegionInset"), offset);
    auto& layers = makeNodeObserved(AlgoFactory<MergeRegionsIntoLayer>(),
                                    make<WriteLayerDebug>("/innerRegionInsetMerged"), inset);
    auto& marked = makeNodeObserved(AlgoFactory<MarkRegions>(constructMarkSettings(m_settings)),
                                    make<WriteLayerDebug>("/region"), layers, input<1>());
    output().consume(makeNodeObserved(AlgoFactory<CollateRegions>(fillBead),
                                      make<WriteLayerDebug>("/regionCollated"), marked));
}

} // namespace zoTLP
