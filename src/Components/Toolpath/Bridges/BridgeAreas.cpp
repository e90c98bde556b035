#include "Toolpath/Bridges/BridgeAreas.h"

#include "Keel/Linear/Scalar.h"
#include "Keel/String.h"
#include "Toolpath/Debug/DebugPath.h"
#include "Toolpath/Debug/Log.h"
#include "Toolpath/Geometry/Extent.h"

namespace zoTLP {
namespace {

constexpr double kMiterLimit = 999;
// Lets an anchor of exactly the least width survive being shrunk by half of it.
constexpr double kAnchorSlack = 0.00001; // cm
// Covers the rounding of coordinates on their way into the clipping library.
constexpr double kExtentSlack = 1e-4; // cm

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

// The loops of a layer with their extents. A loop that lies away from a place makes no difference
// to a clip there, and leaving it out keeps a layer of many islands or holes from costing their
// square.
class LayerLoops {
public:
    explicit LayerLoops(const ToolpathGroup& layer) : m_layer(layer)
    {
        m_extents.reserve(layer.size());
        for (const Toolpath& loop : layer)
            m_extents.push_back(extentOf(loop));
    }

    template <class Filter>
    ToolpathGroup near(const ToolpathGroup& place, const Filter& wanted) const
    {
        const hyLinear::Range2d extent = extentOf(place);
        ToolpathGroup loops;
        loops.layer = m_layer.layer;
        for (size_t i = 0; i < m_layer.size(); ++i) {
            if (m_extents[i].intersects(extent, kExtentSlack) && wanted(m_layer[i]))
                loops.push_back(m_layer[i]);
        }
        return loops;
    }

private:
    const ToolpathGroup& m_layer;
    std::vector<hyLinear::Range2d> m_extents;
};

void drawArea(const char* name, int layer, unsigned index, std::vector<ToolpathGroup> groups,
              const std::vector<const char*>& groupNames)
{
    std::ostream& log = beginLogLine("BRIDGING");
    const std::string path =
        hyString::format("%s/%s-layer%d-region%u.dxf", getDebugPath().c_str(), name, layer, index);
    (void)ToolpathGroup::writeDXF(path, std::move(groups), groupNames);
    log << "Created " << path << '\n';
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
    const ToolpathGroup holding =
        LayerLoops(below).near(current, [](const Toolpath& loop) { return !loop.isSupport(); });
    const std::vector<Region> unsupported =
        clip(current, holding, ToolpathClipType::Difference, ToolpathFillType::Positive,
             ToolpathFillType::Positive);
    if (unsupported.empty())
        return;

    const LayerLoops material(current);
    const double beadWidth = settings.extrusion_width;
    for (unsigned index = 0; index < unsupported.size(); ++index) {
        if (isTooSmallForBead(unsupported[index], beadWidth))
            continue;
        const ToolpathGroup area = withoutPartsNarrowerThan(unsupported[index], beadWidth);
        if (area.empty())
            continue;

        const ToolpathGroup grown = offsetBridgeArea(area, settings.bridge_anchor_depth);
        const ToolpathGroup band = combine(grown, ToolpathClipType::Difference, area);
        ToolpathGroup border = combine(material.near(band, [](const Toolpath&) { return true; }),
                                       ToolpathClipType::Intersection, band);
        inheritMetadata(border, current);
        const ToolpathGroup wideBorder =
            withoutPartsNarrowerThan(border, settings.bridge_anchor_depth_min - 2 * kAnchorSlack);
        ToolpathGroup anchor = combine(wideBorder, ToolpathClipType::Intersection, border);
        if (anchor.empty())
            continue;

        ToolpathGroup fill =
            withoutGapsNarrowerThan(combine(anchor, ToolpathClipType::Union, area), beadWidth);
        if (isLogOn("BRIDGING", 3)) {
            drawArea("diffborder", current.layer, index,
                     {current, below, area, grown, band, border},
                     {"Curr", "Prev", "Diff", "DiffBorder1", "DiffBorder2", "DiffBorder"});
            drawArea("bridgingfillarea", current.layer, index,
                     {current, below, area, border, anchor, fill},
                     {"Curr", "Prev", "Diff", "DiffBorder", "Anchor", "Fill"});
        }
        anchors.push_back(std::move(anchor));
        fillAreas.push_back(std::move(fill));
    }
}

} // namespace zoTLP
