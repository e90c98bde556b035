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

// A part that has been offset: its inner regions are known, and its rings are still to be laid.
struct OffsetPart {
    std::vector<OffsetChain> chains;
    std::vector<double> offsets;
    bool thinWalls = false;
    std::vector<Region> inner; // simplified already
};

// The rings of the parts in order, simplified, and cut back where the walls are too thin for them.
std::vector<Region> layRings(std::vector<OffsetPart> parts, double downsampleLength)
{
    std::vector<Region> all;
    for (OffsetPart& part : parts) {
        ThinWalls walls;
        if (part.thinWalls)
            walls = findThinWalls(part.chains, part.offsets);
        std::vector<Region> rings = ringsOf(std::move(part.chains));
        if (!rings.empty()) {
            // The inner regions are the last of the rings, so they need not be simplified twice.
            const auto inner = rings.end() - std::ptrdiff_t(part.inner.size());
            for (auto ring = rings.begin(); ring != inner; ++ring)
                downsample(ring->toolpaths, downsampleLength);
            std::move(part.inner.begin(), part.inner.end(), inner);
        }
        layThinWalls(std::move(walls), part.offsets, rings);
        append(all, std::move(rings));
    }
    return all;
}

} // namespace

OffsetRegions::OffsetRegions(std::vector<double> offsets, double downsampleLength)
    : m_offsets(std::move(offsets)), m_downsampleLength(downsampleLength)
{}

OffsetRegions::OffsetRegions(OffsetSelector offsetSelector, double downsampleLength)
    : m_offsetSelector(std::move(offsetSelector)), m_downsampleLength(downsampleLength)
{}

void OffsetRegions::iterate(QZFlow::Output<LayerRings> rings, QZFlow::Output<Region> inner)
{
    const auto makeJob = [this](ToolpathGroup group) {
        return [parts = partsOf(std::move(group)), length = m_downsampleLength]() mutable {
            return offsetParts(std::move(parts), length);
        };
    };
    m_work.step(input(), inputEnd(), makeJob, [&](Result result) {
        const std::uint32_t innerPoints = emitRegions(std::move(result.inner), result.layer, inner);
        *rings++ = {result.layer, result.inputPoints, innerPoints, std::move(result.rings)};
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
    std::vector<OffsetPart> offset;
    bool searches = false; // for thin walls
    for (Part& part : parts) {
        result.layer = part.outlines.layer;
        result.inputPoints += countPoints(part.outlines);
        OffsetPart& offsetPart = offset.emplace_back();
        offsetPart.chains = offsetChains(part.outlines, part.offsets, kLayerMiterLimit);
        // The chains hold copies of the outlines, which need not be held twice from here on.
        part.outlines = ToolpathGroup();
        offsetPart.inner = innermostOf(offsetPart.chains);
        for (Region& region : offsetPart.inner)
            downsample(region.toolpaths, downsampleLength);
        append(result.inner, offsetPart.inner);
        offsetPart.offsets = std::move(part.offsets);
        offsetPart.thinWalls = part.thinWalls && !offsetPart.offsets.empty();
        searches |= offsetPart.thinWalls;
    }

    // Thin walls are searched in a job of their own, so that the inner regions are handed on
    // meanwhile: more of the work after this stage waits for those. Other rings are laid here.
    // A search is among the longest jobs of a layer, and its layer is laid out only after it: it
    // goes before the shorter jobs of the stages after this one, lest the last layers wait on it.
    result.rings = std::make_shared<hyUtil::Job<std::vector<Region>>>(
        searches ? urgentPool() : nullptr,
        [offset = std::move(offset), downsampleLength]() mutable {
            return layRings(std::move(offset), downsampleLength);
        });
    if (!searches)
        result.rings->runUnlessStarted();
    return result;
}

void LayRings::iterate(QZFlow::Output<Region> out)
{
    if (atEnd())
        return;
    const LayerRings layer = input().take();
    std::vector<Region> rings = layer.rings->get();
    // Here the layers come in order, whichever thread laid their rings. The fills of a layer may
    // have been numbered by now, and the middle beads still come first in their polygons.
    numberMiddleBeads(rings, getNextMiddleBeadId);
    const std::uint32_t ringPoints = emitRegions(std::move(rings), layer.layer, out);
    TP_LOG("TPFLOW", 3) << "OffsetRegions: layer=" << layer.layer
                        << " inputPts=" << layer.inputPoints << " regionPts=" << ringPoints
                        << " innerRegionPts=" << layer.innerPoints << '\n';
    ++input();
}

} // namespace zoTLP
