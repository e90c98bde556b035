/*
 * Loops are gathered layer by layer on the calling thread, then sorted and shrunk in one job per
 * layer. A job splits its loops by extruder, then by polygon id, then by kind, and shares nothing
 * with the node. Each call first starts as many jobs as fit and then hands on the regions of one
 * finished result.
 */
#include "Toolpath/Flows/CollateRegions.h"

#include "Toolpath/Debug/Log.h"
#include "Toolpath/Flows/LayerGeometry.h"

namespace zoTLP {
namespace {

std::vector<Toolpath> ofKind(const std::vector<Toolpath>& loops, bool (Toolpath::*isKind)() const)
{
    std::vector<Toolpath> found;
    std::copy_if(loops.begin(), loops.end(), std::back_inserter(found), std::mem_fn(isKind));
    return found;
}

std::vector<Region> collatePolygon(const std::vector<Toolpath>& loops, double beadWidth)
{
    // Growing unites what it makes overlap, which joins solid pieces less than a bead apart.
    const ToolpathGroup joined(grow(ofKind(loops, &Toolpath::isRegionSolid), beadWidth / 2));
    // The joined outline is half a bead too large, so it shrinks by a whole one: with a width of
    // 0.4, +0.2 and then -0.4 leave it 0.2 inside.
    std::vector<Region> regions = grow(joined, -beadWidth);
    for (Region& solid : regions)
        setAll(solid.toolpaths, &ToolpathMetadata::regionType, RegionType::Solid);

    append(regions, grow(ofKind(loops, &Toolpath::isRegionSparse), -beadWidth / 2));
    append(regions, grow(ofKind(loops, &Toolpath::isBridge), -beadWidth / 2));
    return regions;
}

std::vector<Region> collateLayer(std::vector<Region> marked, std::int32_t layer, double beadWidth)
{
    std::vector<Region> regions;
    ToolpathGroup all(std::move(marked));
    // The maps run by ascending key, which fixes the order in which regions come out.
    for (auto& [extruder, own] : splitBy(std::move(all.toolpaths), &ToolpathMetadata::extruder)) {
        for (const auto& [id, loops] : splitBy(std::move(own), &ToolpathMetadata::polygonId))
            append(regions, collatePolygon(loops, beadWidth));
    }

    if (regions.empty())
        regions.emplace_back();
    for (Region& region : regions)
        region.layer = layer;
    return regions;
}

} // namespace

void CollateRegions::iterate(QZFlow::Output<Region> out)
{
    for (; !m_work.isFull() && !atEnd(); ++m_layerCounter) {
        // The capture is evaluated here and not in the job, so the input is read by one thread and
        // in layer order.
        m_work.start([marked = accumulateRegionsForLayer(input(), inputEnd(), m_layerCounter),
                      layer = m_layerCounter, beadWidth = m_beadWidth]() mutable {
            return collateLayer(std::move(marked), layer, beadWidth);
        });
    }

    for (Region& region : m_work.next().value_or(std::vector<Region>())) {
        const std::vector<Toolpath>& loops = region.toolpaths;
        // Logged before the move below, as `loops` refers into `region`.
        TP_LOG("TPFLOW", 3) << "CollateRegions: layer=" << region.layer
                            << " isSparse=" << (loops.empty() ? -1 : int(loops[0].isRegionSparse()))
                            << " region=" << loops.size() << std::endl;
        *out++ = std::move(region);
    }
}

} // namespace zoTLP
