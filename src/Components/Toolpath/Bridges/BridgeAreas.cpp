#include "Toolpath/Bridges/BridgeAreas.h"

#include "Keel/Linear/Scalar.h"
#include "Keel/String.h"
#include "Toolpath/Debug/DebugPath.h"
#include "Toolpath/Debug/Log.h"
#include "Toolpath/Geometry/Extent.h"
#include "Toolpath/Geometry/LayerLoops.h"

#include <algorithm>
#include <functional>
#include <iterator>

namespace zoTLP {
namespace {

constexpr double kMiterLimit = 999;
// Lets an anchor of exactly the least width survive being shrunk by half of it.
constexpr double kAnchorSlack = 0.00001; // cm

ToolpathGroup combine(ToolpathSpan subject, ToolpathClipType type, ToolpathSpan other)
{
    return ToolpathGroup(
        clip(subject, other, type, ToolpathFillType::Positive, ToolpathFillType::Positive));
}

ToolpathGroup withoutPartsNarrowerThan(ToolpathSpan area, double width)
{
    return offsetBridgeArea(offsetBridgeArea(area, -0.5 * width), 0.5 * width);
}

ToolpathGroup withoutGapsNarrowerThan(ToolpathSpan area, double width)
{
    const ToolpathGroup swollen = offsetBridgeArea(area, 0.5 * width);
    return offsetBridgeArea(combine(swollen, ToolpathClipType::Union, {}), -0.5 * width);
}

// Most unsupported areas are the crumbs that a sloping wall leaves, and need no offset to tell.
bool isTooSmallForBead(const Region& region, double width)
{
    const Toolpath& outline = region.toolpaths.front();
    double twiceArea = 0;
    for (size_t i = 2; i < outline.size(); ++i) {
        const hyLinear::Point2 origin = outline[0].getPoint2D();
        twiceArea += cross2(outline[i - 1].getPoint2D() - origin, outline[i].getPoint2D() - origin);
    }
    const hyLinear::Vector2 size = extentOf(outline).size();
    const double room = std::max(width - kExtentSlack, 0.0);
    return std::min(size.x, size.y) < room ||
           std::abs(twiceArea) < 0.5 * hyLinear::kPi * room * room;
}

void drawArea(const char* name, int layer, unsigned index, std::vector<ToolpathGroup> groups,
              const std::vector<const char*>& groupNames)
{
    std::ostream& log = beginLogLine("BRIDGING");
    const std::string path =
        hyString::format("%s/%s-layer%d-region%u.dxf", getDebugPath().c_str(), name, layer, index);
    (void)ToolpathGroup::writeDXF(path, std::move(groups), groupNames);
    log << "Created " << path << '\n';
}

// Closing the gaps of a bridge area also closes notches in the layer's outline that are narrower
// than a bead, and bridge lines laid there would lie on the beads that line them: such a spill is
// cut off. Offsets leave slivers along the outline too, which no bead would notice, and cutting
// them off would only move the lines.
ToolpathGroup keptOnLayer(ToolpathGroup fill, const LayerLoops& material, double beadWidth)
{
    constexpr double kLeastSpillWidth = 0.1; // beads
    const ToolpathGroup held = material.near(fill);
    const ToolpathGroup spill = combine(fill, ToolpathClipType::Difference, held);
    if (withoutPartsNarrowerThan(spill, kLeastSpillWidth * beadWidth).empty())
        return fill;
    return combine(fill, ToolpathClipType::Intersection, held);
}

bool overlap(const ToolpathGroup& a, const ToolpathGroup& b)
{
    return extentOf(a).intersects(extentOf(b)) &&
           !combine(a, ToolpathClipType::Intersection, b).empty();
}

// Each area's fill reaches over its anchors, so where two fills overlap their bridges would be laid
// on one another: such areas are bridged once, together.
void mergeOverlappingAreas(std::vector<ToolpathGroup>& fillAreas,
                           std::vector<ToolpathGroup>& anchors)
{
    for (size_t i = 0; i < fillAreas.size(); ++i) {
        for (size_t j = i + 1; j < fillAreas.size();) {
            if (!overlap(fillAreas[i], fillAreas[j])) {
                ++j;
                continue;
            }
            fillAreas[i] = combine(fillAreas[i], ToolpathClipType::Union, fillAreas[j]);
            anchors[i] = combine(anchors[i], ToolpathClipType::Union, anchors[j]);
            fillAreas.erase(fillAreas.begin() + std::ptrdiff_t(j));
            anchors.erase(anchors.begin() + std::ptrdiff_t(j));
            j = i + 1; // the larger area may now meet one that it missed before
        }
    }
}

} // namespace

ToolpathGroup offsetBridgeArea(ToolpathSpan area, double delta)
{
    return ToolpathGroup(offset(area, delta, kMiterLimit));
}

void findFillAreaAndAnchors(std::vector<ToolpathGroup>& fillAreas,
                            std::vector<ToolpathGroup>& anchors, const BridgeSettings& settings,
                            const ToolpathGroup& current, const ToolpathGroup& below)
{
    std::vector<Toolpath> holding = LayerLoops(below).near(current).toolpaths;
    holding.erase(std::remove_if(holding.begin(), holding.end(), std::mem_fn(&Toolpath::isSupport)),
                  holding.end());
    const std::vector<Region> unsupported =
        clip(current, holding, ToolpathClipType::Difference, ToolpathFillType::Positive,
             ToolpathFillType::Positive);
    if (unsupported.empty())
        return;

    const LayerLoops material(current);
    const double beadWidth = settings.extrusion_width;
    std::vector<ToolpathGroup> layerFills;
    std::vector<ToolpathGroup> layerAnchors;
    for (unsigned index = 0; index < unsupported.size(); ++index) {
        if (isTooSmallForBead(unsupported[index], beadWidth))
            continue;
        const ToolpathGroup area = withoutPartsNarrowerThan(unsupported[index], beadWidth);
        if (area.empty())
            continue;

        const ToolpathGroup grown = offsetBridgeArea(area, settings.bridge_anchor_depth);
        const ToolpathGroup band = combine(grown, ToolpathClipType::Difference, area);
        ToolpathGroup border = combine(material.near(band), ToolpathClipType::Intersection, band);
        inheritMetadata(border, current);
        const ToolpathGroup wideBorder =
            withoutPartsNarrowerThan(border, settings.bridge_anchor_depth_min - 2 * kAnchorSlack);
        ToolpathGroup anchor = combine(wideBorder, ToolpathClipType::Intersection, border);
        if (anchor.empty())
            continue;

        ToolpathGroup fill = keptOnLayer(
            withoutGapsNarrowerThan(combine(anchor, ToolpathClipType::Union, area), beadWidth),
            material, beadWidth);
        if (isLogOn("BRIDGING", 3)) {
            drawArea("diffborder", current.layer, index,
                     {current, below, area, grown, band, border},
                     {"Curr", "Prev", "Diff", "DiffBorder1", "DiffBorder2", "DiffBorder"});
            drawArea("bridgingfillarea", current.layer, index,
                     {current, below, area, border, anchor, fill},
                     {"Curr", "Prev", "Diff", "DiffBorder", "Anchor", "Fill"});
        }
        layerAnchors.push_back(std::move(anchor));
        layerFills.push_back(std::move(fill));
    }

    mergeOverlappingAreas(layerFills, layerAnchors);
    std::move(layerFills.begin(), layerFills.end(), std::back_inserter(fillAreas));
    std::move(layerAnchors.begin(), layerAnchors.end(), std::back_inserter(anchors));
}

} // namespace zoTLP
