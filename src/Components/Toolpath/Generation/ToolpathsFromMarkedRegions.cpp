/*
 * Makes the connected and sized toolpaths of a single layer in one direct call, without the stream
 * graph. The regions are merged into common outlines for the perimeters, while the fill goes back
 * to the separate marked regions, each clipped to the area that the perimeters leave. Connection
 * comes next and sizing last.
 */
#include "Toolpath/Generation/ToolpathsFromMarkedRegions.h"

#include "Toolpath/Connect/ConnectToolpaths.h"
#include "Toolpath/Fill/CreateFill.h"
#include "Toolpath/Flows/GenerateFills.h"
#include "Toolpath/Flows/LayerGeometry.h"
#include "Toolpath/Flows/ThinWalls.h"
#include "Toolpath/Generation/BeadSizes.h"

namespace zoTLP {
namespace {

constexpr double kSharpCorners = 999; // a miter limit that cuts no corner off

// Regions that lie less than a quarter of a bead apart share one outline.
std::vector<Region> mergedOutlines(const std::vector<Region>& regions, float beadWidth)
{
    // Each side grows by an eighth of a bead: with a bead of 0.4 that is 0.05, so gaps narrower
    // than 0.1 close. Shrinking the union by the same amount puts the outer edges back.
    const float halfGap = beadWidth * 0.125f;
    const ToolpathGroup grown(grow(ToolpathGroup(regions), halfGap));
    return grow(ToolpathGroup(unite(grown)), -halfGap);
}

// Appends the perimeters, at least one, and returns the areas inside them.
std::vector<Region> addPerimeters(ToolpathGroup& toolpaths, const std::vector<Region>& outlines,
                                  const PerimSettings& settings)
{
    const double bead = settings.beadWidth;
    const std::int64_t count = settings.num_perimeters == 0 ? 1 : settings.num_perimeters;
    const std::vector<double> offsets = ringOffsets(count, -bead / 2, -bead);

    std::vector<Region> innermost;
    for (const Region& outline : outlines) {
        std::vector<OffsetChain> chains = offsetChains(outline, offsets, kLayerMiterLimit);
        // The search has to read the chains before ringsOf takes them over. The beads can only be
        // laid once the rings exist, as the rings are cut back where the beads go.
        ThinWalls walls = findThinWalls(chains, offsets);
        std::vector<Region> inner;
        std::vector<Region> rings = ringsOf(std::move(chains), &inner);
        layThinWalls(std::move(walls), offsets, rings);
        // This draws ids from the counter that all threads share, so the order of calls to this
        // function settles the ids.
        numberMiddleBeads(rings);
        toolpaths.addToolpaths(ToolpathGroup(std::move(rings)));
        append(innermost, std::move(inner));
    }
    // Half a bead further in, the area starts at the inner edge of the innermost bead instead of
    // its centre line.
    return grow(ToolpathGroup(std::move(innermost)), -bead / 2);
}

void addFill(ToolpathGroup& toolpaths, const Region& marked, const Region& fillArea,
             const FillSettings& settings)
{
    const int layer = toolpaths.layer;
    for (const Region& piece : intersect(marked, fillArea)) {
        // Another half bead keeps the edge of a fill line, and not just its centre, inside the
        // piece.
        for (const Region& area : offset(piece, -settings.beadWidth / 2, kSharpCorners)) {
            ToolpathGroup lines = createFill(settings, area, fillAngle(settings, layer), layer);
            // Every line takes the region id of the marked region's first toolpath. An empty
            // region has no piece to fill, so front() is not reached for it.
            setAll(lines.toolpaths, &ToolpathMetadata::regionId,
                   marked.toolpaths.front().metadata.regionId);
            toolpaths.addToolpaths(std::move(lines));
        }
    }
}

// One toolpath that is not sparse makes the whole region solid. A region without toolpaths counts
// as sparse.
bool isSparse(const Region& region)
{
    return std::all_of(region.toolpaths.begin(), region.toolpaths.end(),
                       std::mem_fn(&Toolpath::isRegionSparse));
}

} // namespace

ToolpathGroup createToolpathsFromMarkedRegions(const std::vector<Region>& regions,
                                               ToolpathPoint start, int layer,
                                               const ProjectSettings& settings)
{
    const float beadWidth = settings.getFloat("profile.extrusion_width");
    const float downsampleLength = settings.getFloat("profile.downsample_min_length");
    const FillSettings sparse = constructFillSettings(settings, "sparse");
    const FillSettings solid = constructFillSettings(settings, "solid");

    ToolpathGroup toolpaths = emptyGroup(layer);
    const std::vector<Region> fillAreas = addPerimeters(
        toolpaths, mergedOutlines(regions, beadWidth), constructPerimSettings(settings, false));
    // Runs before any fill is added, so only the perimeters and middle beads are thinned out.
    downsample(toolpaths.toolpaths, downsampleLength);

    for (const Region& marked : regions) {
        const FillSettings& fill = isSparse(marked) ? sparse : solid;
        if (!fill.enabled)
            continue;
        for (const Region& fillArea : fillAreas)
            addFill(toolpaths, marked, fillArea, fill);
    }

    ConnectToolpaths connector{start, {0}, 0, constructConnectSettings(settings)};
    ToolpathGroup connected = connector.connectToolpaths(std::move(toolpaths), {}, {});
    // The connector's first toolpath is not part of the result; an empty group has none to remove.
    if (!connected.empty())
        connected.removeToolpathByIndex(0);
    // Middle beads arrive with their own width and are scaled by the flow alone, while the other
    // toolpaths get the width of their kind.
    assignBeadSizes(connected, settings, layer);
    return connected;
}

} // namespace zoTLP
