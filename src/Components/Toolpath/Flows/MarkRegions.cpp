#include "Toolpath/Flows/MarkRegions.h"

#include "Toolpath/Debug/Log.h"
#include "Toolpath/Flows/LayerGeometry.h"
#include "Toolpath/Geometry/LayerLoops.h"

#include <mutex>

namespace zoTLP {
namespace {

using Area = ToolpathGroup;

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

// The area that every layer of a run covers, and a clearance around it. It is worked out on the
// pool as soon as the run is known, or by the first job that needs it where nothing runs ahead or
// where it has no layers, so that the pool takes up only the covers that are work.
class MarkRegions::Cover {
public:
    Cover(std::vector<std::shared_ptr<const ToolpathGroup>> layers, double clearance)
        : m_job(layers.empty() ? nullptr : workAheadPool(), [layers, clearance] {
              std::vector<ToolpathSpan> groups;
              for (const auto& layer : layers)
                  groups.emplace_back(*layer);
              return LayerLoops(Area(grow(Area(intersect(groups)), clearance)));
          })
    {}

    Area near(ToolpathSpan place)
    {
        std::call_once(m_taken, [this] { m_loops = m_job.get(); });
        return m_loops.near(place);
    }

private:
    hyUtil::Job<LayerLoops> m_job;
    std::once_flag m_taken;
    LayerLoops m_loops;
};

struct MarkRegions::LayerJob {
    MarkedLayer operator()()
    {
        MarkedLayer marked{layer->layer, {}, std::move(bridges)};
        const LayerLoops bridged(marked.bridges);
        for (const auto& [id, loops] : splitBy(layer->toolpaths, &ToolpathMetadata::polygonId))
            marked.polygons.push_back(mark(loops, bridged));
        return marked;
    }

    struct Exposure {
        Area area;
        bool whole = false; // nothing of the cover comes near, so that all of the area is bare
    };

    // A shell that takes the whole area leaves the regions after it no more of the area than the
    // rounding of coordinates, and no part that narrow is kept: they need no clips. Otherwise the
    // two exposures, and then the three openings, are apart from each other.
    MarkedPolygon mark(ToolpathSpan polygon, const LayerLoops& bridged) const
    {
        const Area area(subtract(polygon, bridged.near(polygon)));
        const double width = settings.extrusion_width;
        const auto withoutSlivers = [width](const Area& region) {
            return withoutPartsNarrowerThan(region, width);
        };

        Exposure bottom;
        Exposure top;
        if (below) {
            const Area covering = below->near(area);
            if (covering.empty())
                return {withoutSlivers(exposed(area, covering).area), {}, {}};
            sideBySide({[&] { bottom = exposed(area, covering); },
                        [&] { top = exposed(area, above.get()); }});
        } else {
            top = exposed(area, above.get());
        }

        MarkedPolygon marked;
        sideBySide({[&] { marked.bottom = withoutSlivers(bottom.area); },
                    [&] { marked.top = withoutSlivers(minus(top.area, bottom.area)); },
                    [&] {
                        if (!top.whole)
                            marked.sparse =
                                withoutSlivers(minus(area, plus(bottom.area, top.area)));
                    }});
        return marked;
    }

    Exposure exposed(const Area& area, Cover* cover) const
    {
        return cover ? exposed(area, cover->near(area)) : Exposure{};
    }

    // What the covering leaves bare, reaching under it by the overlap distance.
    Exposure exposed(const Area& area, const Area& covering) const
    {
        const Area bare = minus(area, covering);
        return {Area(intersect(Area(grow(bare, settings.solid_infill_overlap_distance)), area)),
                covering.empty()};
    }

    MarkSettings settings;
    std::shared_ptr<const ToolpathGroup> layer;
    ToolpathGroup bridges;
    std::shared_ptr<Cover> below; // null when there are no shells on that side
    std::shared_ptr<Cover> above;
};

void MarkRegions::iterate(QZFlow::Output<Region> out)
{
    // The covers of all the layers about to start go to the pool before the jobs that wait for
    // them, so that no cover is left to the last of those jobs.
    readUpTo(m_layerCounter + std::int64_t(m_work.room()) - 1);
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

    m_work.start(LayerJob{m_settings, current->second, std::move(bridges), coverOf(below(layer)),
                          coverOf(above(layer))});
    return true;
}

MarkRegions::LayerRange MarkRegions::below(std::int64_t layer) const
{
    return {layer - m_settings.num_bottom_shells, m_settings.num_bottom_shells};
}

MarkRegions::LayerRange MarkRegions::above(std::int64_t layer) const
{
    return {layer + 1, m_settings.num_top_shells};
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
    m_window.erase(m_window.begin(), m_window.lower_bound(lowest));
    m_covers.erase(m_covers.begin(), m_covers.lower_bound({lowest, 0}));
    readUpTo(layer);
}

void MarkRegions::readUpTo(std::int64_t layer)
{
    const std::int64_t highest = layer + std::max(m_settings.num_top_shells, 0);
    while (!atEnd<0>() && input<0>()->layer <= highest) {
        auto group = std::make_shared<const ToolpathGroup>(next<0>());
        const std::int64_t added = group->layer;
        m_window[added] = group;
        // The covers that end with this layer: below it, and above the layer that has it as its
        // last shell.
        coverOf(below(added));
        if (m_settings.num_top_shells > 0 && added >= m_settings.num_top_shells)
            coverOf(above(added - m_settings.num_top_shells));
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
    const auto add = [&](std::vector<Region>& regions, RegionType type, std::int32_t id) {
        for (Region& region : regions) {
            setAll(region.toolpaths, &ToolpathMetadata::regionType, type);
            setAll(region.toolpaths, &ToolpathMetadata::regionId, id);
            all.push_back(std::move(region));
        }
    };
    for (MarkedPolygon& polygon : marked.polygons) {
        const std::int32_t firstId = getNextRegionId(3);
        add(polygon.bottom, RegionType::Bottom, firstId);
        add(polygon.top, RegionType::Top, firstId + 1);
        add(polygon.sparse, RegionType::Sparse, firstId + 2);
    }
    for (Toolpath& outline : marked.bridges)
        all.emplace_back(std::move(outline));
    return all;
}

} // namespace zoTLP
