#include "Toolpath/Flows/MarkRegions.h"

#include "Toolpath/Debug/Log.h"
#include "Toolpath/Flows/LayerGeometry.h"
#include "Toolpath/Geometry/BoundingBox.h"

#include <mutex>

namespace zoTLP {
namespace {

using Area = ToolpathGroup;

// Loops with their boxes, so that each island of a layer is clipped only by those near it.
class BoxedLoops {
public:
    BoxedLoops() = default;

    explicit BoxedLoops(Area loops) : m_loops(std::move(loops))
    {
        for (const Toolpath& loop : m_loops)
            m_boxes.push_back(BoundingBox::around(loop.points));
    }

    Area near(const BoundingBox& box) const
    {
        Area found;
        for (std::size_t i = 0; i < m_boxes.size(); ++i) {
            if (m_boxes[i].intersects2D(box))
                found.push_back(m_loops[i]);
        }
        return found;
    }

private:
    Area m_loops;
    std::vector<BoundingBox> m_boxes;
};

BoundingBox boxAround(ToolpathSpan loops)
{
    BoundingBox box;
    for (const Toolpath& loop : loops)
        box.extend(BoundingBox::around(loop.points));
    return box;
}

// These two take areas that a clip has made, which need no second one when the other is empty.
Area minus(const Area& area, const Area& other)
{
    return other.empty() ? area : Area(subtract(area, other));
}

Area plus(const Area& area, const Area& other)
{
    if (area.empty() || other.empty())
        return area.empty() ? other : area;
    return Area(unite(area, other));
}

std::vector<Region> withoutPartsNarrowerThan(const Area& area, double width)
{
    return grow(Area(grow(area, -width / 2)), width / 2);
}

} // namespace

// The area that every layer of a run covers, and a clearance around it. It is worked out by the
// first job that needs it.
class MarkRegions::Cover {
public:
    Cover(std::vector<std::shared_ptr<const ToolpathGroup>> layers, double clearance)
        : m_layers(std::move(layers)), m_clearance(clearance)
    {}

    Area near(const BoundingBox& box)
    {
        std::call_once(m_computed, [this] {
            std::vector<ToolpathSpan> groups;
            for (const auto& layer : m_layers)
                groups.emplace_back(*layer);
            m_loops = BoxedLoops(Area(grow(Area(intersect(groups)), m_clearance)));
            m_layers.clear();
        });
        return m_loops.near(box);
    }

private:
    std::vector<std::shared_ptr<const ToolpathGroup>> m_layers;
    double m_clearance;
    std::once_flag m_computed;
    BoxedLoops m_loops;
};

struct MarkRegions::LayerJob {
    MarkedLayer operator()()
    {
        MarkedLayer marked{layer->layer, {}, std::move(bridges)};
        const BoxedLoops bridged(marked.bridges);
        for (const auto& [id, loops] : splitBy(layer->toolpaths, &ToolpathMetadata::polygonId))
            marked.polygons.push_back(mark(loops, bridged));
        return marked;
    }

    MarkedPolygon mark(ToolpathSpan polygon, const BoxedLoops& bridged) const
    {
        const BoundingBox box = boxAround(polygon);
        const Area area(subtract(polygon, bridged.near(box)));
        const Area bottom = exposed(area, box, below.get());
        const Area top = exposed(area, box, above.get());
        const Area sparse = minus(area, plus(bottom, top));

        const double width = settings.extrusion_width;
        return {withoutPartsNarrowerThan(bottom, width),
                withoutPartsNarrowerThan(minus(top, bottom), width),
                withoutPartsNarrowerThan(sparse, width)};
    }

    // What the cover leaves bare, reaching under it by the overlap distance.
    Area exposed(const Area& area, const BoundingBox& box, Cover* cover) const
    {
        if (!cover)
            return {};
        const Area bare = minus(area, cover->near(box));
        return Area(intersect(Area(grow(bare, settings.solid_infill_overlap_distance)), area));
    }

    MarkSettings settings;
    std::shared_ptr<const ToolpathGroup> layer;
    ToolpathGroup bridges;
    std::shared_ptr<Cover> below; // null when there are no shells on that side
    std::shared_ptr<Cover> above;
};

void MarkRegions::iterate(QZFlow::Output<Region> out)
{
    while (!m_work.isFull() && startNextLayer())
        ++m_layerCounter;
    std::optional<MarkedLayer> marked = m_work.next();
    if (!marked)
        return;

    const std::int32_t layer = marked->layer;
    std::vector<Region> regions = numberRegions(std::move(*marked));
    TP_LOG("TPFLOW", 1) << "MarkRegions: layer=" << layer << " allRegions=" << regions.size()
                        << std::endl;
    if (regions.empty())
        regions.emplace_back();
    for (Region& region : regions) {
        region.layer = layer;
        *out++ = std::move(region);
    }
}

bool MarkRegions::startNextLayer()
{
    const std::int64_t layer = m_layerCounter;
    ToolpathGroup bridges = readBridges(m_layerCounter);
    moveWindowTo(m_layerCounter);
    const auto current = m_window.find(layer);
    if (current == m_window.end())
        return false;

    m_work.start(
        LayerJob{m_settings, current->second, std::move(bridges),
                 coverOf({layer - m_settings.num_bottom_shells, m_settings.num_bottom_shells}),
                 coverOf({layer + 1, m_settings.num_top_shells})});
    return true;
}

ToolpathGroup MarkRegions::readBridges(std::int32_t layer)
{
    ToolpathGroup bridges;
    for (auto& group = input<1>(); !atEnd<1>() && group->layer <= layer; ++group) {
        if (group->layer == layer)
            bridges.addToolpaths(group.take());
    }
    return bridges;
}

void MarkRegions::moveWindowTo(std::int32_t layer)
{
    const std::int64_t lowest = std::int64_t(layer) - std::max(m_settings.num_bottom_shells, 0);
    const std::int64_t highest = std::int64_t(layer) + std::max(m_settings.num_top_shells, 0);
    m_window.erase(m_window.begin(), m_window.lower_bound(lowest));
    m_covers.erase(m_covers.begin(), m_covers.lower_bound({lowest, 0}));
    while (!atEnd<0>() && input<0>()->layer <= highest) {
        auto group = std::make_shared<const ToolpathGroup>(next<0>());
        m_window[group->layer] = group;
    }
}

std::shared_ptr<MarkRegions::Cover> MarkRegions::coverOf(LayerRange range)
{
    const auto [first, count] = range;
    if (count <= 0)
        return nullptr;

    std::shared_ptr<Cover>& cover = m_covers[range];
    if (!cover) {
        std::vector<std::shared_ptr<const ToolpathGroup>> layers;
        const auto end = m_window.lower_bound(first + count);
        for (auto entry = m_window.lower_bound(first); entry != end; ++entry)
            layers.push_back(entry->second);
        // A run that reaches below the first layer or above the last covers nothing.
        if (std::int64_t(layers.size()) < count)
            layers.clear();
        cover = std::make_shared<Cover>(std::move(layers), m_settings.extrusion_width);
    }
    return cover;
}

std::vector<Region> MarkRegions::numberRegions(MarkedLayer marked)
{
    std::vector<Region> all;
    const auto add = [&](std::vector<Region>& regions, RegionType type) {
        const std::int32_t id = getNextRegionId();
        for (Region& region : regions) {
            setAll(region.toolpaths, &ToolpathMetadata::regionType, type);
            setAll(region.toolpaths, &ToolpathMetadata::regionId, id);
            all.push_back(std::move(region));
        }
    };
    for (MarkedPolygon& polygon : marked.polygons) {
        add(polygon.bottom, RegionType::Bottom);
        add(polygon.top, RegionType::Top);
        add(polygon.sparse, RegionType::Sparse);
    }
    for (Toolpath& outline : marked.bridges)
        all.emplace_back(std::move(outline));
    return all;
}

} // namespace zoTLP
