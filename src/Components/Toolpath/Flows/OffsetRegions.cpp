#include "Toolpath/Flows/OffsetRegions.h"

#include "Toolpath/Debug/Log.h"
#include "Toolpath/Flows/LayerGeometry.h"
#include "Toolpath/Flows/ThinWalls.h"

namespace zoTLP {
namespace {

std::uint32_t countPoints(ToolpathSpan toolpaths)
{
    std::uint32_t count = 0;
    for (const Toolpath& toolpath : toolpaths)
        count += static_cast<std::uint32_t>(toolpath.size());
    return count;
}

// Returns the number of points emitted.
std::uint32_t emitRegions(std::vector<Region> regions, std::int32_t layer,
                          QZFlow::Output<Region> out)
{
    if (regions.empty())
        regions.push_back(emptyRegion(layer));
    std::uint32_t points = 0;
    for (Region& region : regions) {
        points += countPoints(region);
        *out++ = std::move(region);
    }
    return points;
}

} // namespace

OffsetRegions::OffsetRegions(std::vector<double> offsets, double downsampleLength)
    : m_offsets(std::move(offsets)), m_downsampleLength(downsampleLength)
{}

OffsetRegions::OffsetRegions(OffsetSelector offsetSelector, double downsampleLength)
    : m_offsetSelector(std::move(offsetSelector)), m_downsampleLength(downsampleLength)
{}

void OffsetRegions::iterate(QZFlow::Output<Region> rings, QZFlow::Output<Region> inner)
{
    const auto makeJob = [this](ToolpathGroup group) {
        return [parts = partsOf(std::move(group)), length = m_downsampleLength]() mutable {
            return offsetParts(std::move(parts), length);
        };
    };
    m_work.step(input(), inputEnd(), makeJob, [&](Result result) {
        // Here the layers come in order, whichever thread laid their rings.
        numberMiddleBeads(result.rings);
        const std::uint32_t ringPoints = emitRegions(std::move(result.rings), result.layer, rings);
        const std::uint32_t innerPoints = emitRegions(std::move(result.inner), result.layer, inner);
        TP_LOG("TPFLOW", 3) << "OffsetRegions: layer=" << result.layer
                            << " inputPts=" << result.inputPoints << " regionPts=" << ringPoints
                            << " innerRegionPts=" << innerPoints << '\n';
    });
}

std::vector<OffsetRegions::Part> OffsetRegions::partsOf(ToolpathGroup group) const
{
    std::vector<Part> parts;
    if (!m_offsets.empty()) {
        parts.push_back({std::move(group), m_offsets});
        return parts;
    }

    parts.resize(2, {emptyGroup(group.layer), {}});
    for (Toolpath& toolpath : group)
        parts[toolpath.isSupport() ? 1 : 0].outlines.push_back(std::move(toolpath));
    for (Part& part : parts)
        part.offsets = m_offsetSelector(part.outlines);
    parts[0].thinWalls = true;
    return parts;
}

OffsetRegions::Result OffsetRegions::offsetParts(std::vector<Part> parts, double downsampleLength)
{
    Result result;
    for (Part& part : parts) {
        result.layer = part.outlines.layer;
        result.inputPoints += countPoints(part.outlines);
        std::vector<OffsetChain> chains =
            offsetChains(part.outlines, part.offsets, kLayerMiterLimit);
        // The chains hold copies of the outlines, which need not be held twice from here on.
        part.outlines = ToolpathGroup();
        ThinWalls walls;
        if (part.thinWalls)
            walls = findThinWalls(chains, part.offsets);
        std::vector<Region> inner;
        std::vector<Region> rings = ringsOf(std::move(chains), &inner);

        // The inner regions are the last of the rings, so they need not be simplified twice.
        for (Region& region : rings.empty() ? inner : rings)
            downsample(region.toolpaths, downsampleLength);
        if (!rings.empty())
            std::copy(rings.end() - std::ptrdiff_t(inner.size()), rings.end(), inner.begin());
        layThinWalls(std::move(walls), part.offsets, rings);
        append(result.rings, std::move(rings));
        append(result.inner, std::move(inner));
    }
    return result;
}

} // namespace zoTLP
