#include "Toolpath/Flows/MarkRegions.h"

#include "Toolpath/Debug/Log.h"
#include "Toolpath/Flows/LayerGeometry.h"
#include "Toolpath/Geometry/LayerLoops.h"
#include "Toolpath/Geometry/LayerOutline.h"
#include "Toolpath/Geometry/ShrinkShape.h"

#include <algorithm>
#include <mutex>
#include <optional>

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

// The extents of the loops of an area, one for one.
using Extents = std::vector<hyLinear::Range2d>;

Extents extentsOf(const Area& area)
{
    Extents extents;
    extents.reserve(area.size());
    for (const Toolpath& loop : area)
        extents.push_back(extentOf(ToolpathSpan(loop)));
    return extents;
}

std::size_t cornersOf(const Area& area)
{
    std::size_t corners = 0;
    for (const Toolpath& loop : area)
        corners += loop.size();
    return corners;
}

// The part of a loop on one side of a line, where `side`, a point's distance past the line, is not
// positive. The part winds about each point there as the loop does, and keeps its metadata.
template <class Side>
Toolpath cutBy(const Toolpath& loop, Side side)
{
    Toolpath cut;
    cut.metadata = loop.metadata;
    if (loop.points.empty())
        return cut;
    const std::size_t n = loop.closed() ? loop.size() - 1 : loop.size();
    for (std::size_t i = 0; i < n; ++i) {
        const ToolpathPoint& from = loop[i];
        const ToolpathPoint& to = loop[(i + 1) % n];
        const double past = side(from);
        const double next = side(to);
        if (past <= 0)
            cut.push_back(from);
        if ((past < 0 && next > 0) || (past > 0 && next < 0)) {
            const double t = past / (past - next);
            cut.push_back(from.x + t * (to.x - from.x), from.y + t * (to.y - from.y));
        }
    }
    if (!cut.points.empty())
        cut.push_back(cut[0]);
    return cut;
}

// The loops that come within `slack` of the extent, cut to the extent grown by it. Within that
// extent they wind about each point as the whole loops do.
Area loopsAround(const Area& loops, const Extents& extents, hyLinear::Range2d extent, double slack)
{
    Area near;
    near.layer = loops.layer;
    extent.grow(slack);
    const double left = extent.min[0];
    const double right = extent.max[0];
    const double low = extent.min[1];
    const double high = extent.max[1];
    for (std::size_t i = 0; i < loops.size(); ++i) {
        if (!extents[i].intersects(extent))
            continue;
        if (extent.contains(extents[i])) {
            near.push_back(loops[i]);
            continue;
        }
        Toolpath cut = cutBy(loops[i], [left](const ToolpathPoint& p) { return left - p.x; });
        cut = cutBy(cut, [right](const ToolpathPoint& p) { return p.x - right; });
        cut = cutBy(cut, [low](const ToolpathPoint& p) { return low - p.y; });
        cut = cutBy(cut, [high](const ToolpathPoint& p) { return p.y - high; });
        if (cut.size() > 3)
            near.push_back(std::move(cut));
    }
    return near;
}

} // namespace

// How far the outline of a layer may stray from the one under it while the two count as one shape,
// as a share of the clearance of a cover: over the four shells of the default profile, a quarter.
constexpr double kStepDrift = 1.0 / 16;
// How many times the corners of a layer and a common area the clips around their loops without
// partners may take together, and the share of them that one clip may take.
constexpr std::size_t kCornersAround = 4;
// How far at least a cover known to take in a layer reaches past it: far above the rounding of a
// clip, far below a bead.
constexpr double kCoverMargin = 1e-4; // cm

// A layer of the window, with the outline of its loops, drawn by the first job that needs it.
class MarkRegions::Layer {
public:
    explicit Layer(ToolpathGroup loops) : loops(std::move(loops)) {}

    const LayerOutline& outline() const
    {
        std::call_once(m_outlined, [this] { m_outline.emplace(loops); });
        return *m_outline;
    }

    // Those of its loops, one for one.
    const Extents& extents() const
    {
        std::call_once(m_measured, [this] { m_extents = extentsOf(loops); });
        return m_extents;
    }

    const ToolpathGroup loops;

private:
    mutable std::once_flag m_outlined;
    mutable std::optional<LayerOutline> m_outline;
    mutable std::once_flag m_measured;
    mutable Extents m_extents;
};

// Whether a layer keeps the shape of the one under it to within a drift, told by the first job
// that asks.
class MarkRegions::Step {
public:
    Step(std::shared_ptr<const Layer> lower, std::shared_ptr<const Layer> upper, double drift)
        : m_lower(std::move(lower)), m_upper(std::move(upper)), m_drift(drift)
    {}

    bool keepsShape() const
    {
        std::call_once(m_told, [this] {
            m_keeps = m_upper->outline().staysWithin(m_lower->outline(), m_drift);
        });
        return m_keeps;
    }

private:
    std::shared_ptr<const Layer> m_lower;
    std::shared_ptr<const Layer> m_upper;
    double m_drift;
    mutable std::once_flag m_told;
    mutable bool m_keeps = false;
};

// The area that every layer of a run covers, and a clearance around it. It is worked out on the
// pool as soon as the run is known, or by the first job that needs it where nothing runs ahead or
// where it has no layers, so that the pool takes up only the covers that are work. It is one long
// clip that the jobs of two layers wait on, so it goes before the jobs that are queued already. A
// run of layers of one shape is the exception: its cover takes in each layer next to it of that
// shape too, which a job can tell without it, and it is worked out only for a job that cannot.
//
// The clearance is the longer half of the work, and a layer that the cover takes in needs none of
// it: where every point of the layer that the run's common area leaves out lies nearer to that
// area than the clearance, a clip would find nothing of the layer bare. The pool tells that of the
// layers next to the run that are known when the run is, and draws the clearance only for one that
// it does not take in; for the others, the first job that needs the clearance draws it.
class MarkRegions::Cover {
public:
    Cover(std::vector<std::shared_ptr<const Layer>> layers,
          std::vector<std::shared_ptr<const Step>> steps, double clearance,
          std::vector<std::shared_ptr<const Layer>> neighbours)
        : m_layers(std::move(layers)), m_steps(std::move(steps)), m_clearance(clearance),
          m_neighbours(std::move(neighbours)),
          m_job(m_layers.empty() ? nullptr : urgentPool(), [this] {
              return m_layers.empty() || isOfOneShape() ? std::nullopt
                                                        : std::optional(workOut(m_neighbours));
          })
    {}

    bool isOfOneShape() const
    {
        return !m_layers.empty() &&
               std::all_of(m_steps.begin(), m_steps.end(),
                           [](const auto& step) { return step && step->keepsShape(); });
    }

    // Whether the clearance takes in all of the layer, told from the common area.
    bool takesIn(const Layer& layer)
    {
        if (m_layers.empty())
            return false;
        const Worked& worked = this->worked();
        for (const auto& [neighbour, takes] : worked.told) {
            if (neighbour == &layer)
                return takes;
        }
        return takesIn(layer, worked);
    }

    Area near(ToolpathSpan place)
    {
        std::call_once(m_drawn, [this] {
            Worked& worked = this->worked();
            m_loops = worked.clearance ? std::move(*worked.clearance) : clearanceOf(worked.common);
        });
        return m_loops.near(place);
    }

private:
    struct Worked {
        Area common;
        LayerOutline outline;                            // of the common area
        Extents extents;                                 // of its loops
        std::vector<std::pair<const Layer*, bool>> told; // whether it takes in each neighbour
        std::optional<LayerLoops> clearance;             // drawn for a neighbour that needs it
    };

    Worked& worked()
    {
        std::call_once(m_taken, [this] {
            std::optional<Worked> worked = m_job.get();
            m_worked.emplace(worked ? std::move(*worked) : workOut({}));
        });
        return *m_worked;
    }

    Worked workOut(const std::vector<std::shared_ptr<const Layer>>& neighbours) const
    {
        std::vector<ToolpathSpan> groups;
        for (const auto& layer : m_layers)
            groups.emplace_back(layer->loops);
        Area common(intersect(groups));
        LayerOutline outline(common);
        Extents extents = extentsOf(common);
        Worked worked{std::move(common), std::move(outline), std::move(extents), {}, {}};
        bool needed = false;
        for (const auto& neighbour : neighbours) {
            const bool takes = takesIn(*neighbour, worked);
            worked.told.emplace_back(neighbour.get(), takes);
            needed = needed || !takes;
        }
        if (needed)
            worked.clearance = clearanceOf(worked.common);
        return worked;
    }

    // A point of the layer that the common area leaves out is one about which the windings of
    // their loops differ. Such a point lies near the outline of the common area, or inside the
    // extent of a loop that has no partner; there a clip of the loops around it tells whether the
    // clearance takes it in. Each distance leaves a margin, which keeps the layer off the
    // clearance's own outline. Those clips take in some corners many times over, but a clip costs
    // more than in step with its corners: while each takes a small share of the corners of the
    // layer and the area, and all together a few times their number, they cost less than drawing
    // the clearance.
    bool takesIn(const Layer& layer, const Worked& worked) const
    {
        const LayerOutline::Unpaired unpaired =
            layer.outline().pairNear(worked.outline, m_clearance - kCoverMargin);
        const std::size_t corners = cornersOf(layer.loops) + cornersOf(worked.common);
        std::size_t budget = kCornersAround * corners;
        const auto takesInAround = [&](hyLinear::Range2d extent) {
            const Area inside = loopsAround(layer.loops, layer.extents(), extent, kExtentSlack);
            if (inside.empty())
                return true;
            const Area common =
                loopsAround(worked.common, worked.extents, extent, m_clearance + kExtentSlack);
            const std::size_t taken = cornersOf(inside) + cornersOf(common);
            if (taken > budget || taken > corners / kCornersAround)
                return false;
            budget -= taken;
            return minus(inside, Area(grow(common, m_clearance - kCoverMargin))).empty();
        };
        // The largest first: where the layers part, a large loop is likeliest to be left over.
        Extents leftOver;
        for (const std::size_t i : unpaired.here)
            leftOver.push_back(layer.extents()[i]);
        for (const std::size_t i : unpaired.there)
            leftOver.push_back(worked.extents[i]);
        std::sort(leftOver.begin(), leftOver.end(), [](const auto& a, const auto& b) {
            return a.size()[0] * a.size()[1] > b.size()[0] * b.size()[1];
        });
        return std::all_of(leftOver.begin(), leftOver.end(), takesInAround);
    }

    LayerLoops clearanceOf(const Area& common) const
    {
        return LayerLoops(Area(grow(common, m_clearance)));
    }

    const std::vector<std::shared_ptr<const Layer>> m_layers;
    const std::vector<std::shared_ptr<const Step>> m_steps; // from each layer to the next
    const double m_clearance;
    const std::vector<std::shared_ptr<const Layer>> m_neighbours; // told of on the pool
    std::once_flag m_taken;
    std::optional<Worked> m_worked;
    std::once_flag m_drawn;
    LayerLoops m_loops;
    hyUtil::Job<std::optional<Worked>> m_job; // last, so that it is gone before the rest
};

struct MarkRegions::LayerJob {
    MarkedLayer operator()()
    {
        MarkedLayer marked{layer->loops.layer, {}, std::move(bridges)};
        std::optional<double> reach;
        const Covered covered{takesIn(below.get(), stepBelow.get(), reach),
                              takesIn(above.get(), stepAbove.get(), reach)};
        const LayerLoops bridged(marked.bridges);
        for (const auto& [id, loops] :
             splitBy(layer->loops.toolpaths, &ToolpathMetadata::polygonId))
            marked.polygons.push_back(mark(loops, bridged, covered));
        return marked;
    }

    // Whether the cover takes in all of this layer, told without it where it can be. Where the
    // layers from this one to the furthest of the cover's keep one shape, step by step to within
    // the drift, a point of the layer further inside it than the drifts of all the steps lies
    // inside each of them. Where shrinking the layer by that much keeps its shape and moves no
    // corner as far as the clearance, all of the layer lies within the clearance of what the
    // shrink leaves, which lies inside the intersection of the cover's layers. `reach` is that of
    // the shrink, found once. Otherwise the cover tells it from its layers' common area.
    bool takesIn(Cover* cover, const Step* step, std::optional<double>& reach) const
    {
        if (!cover)
            return false;
        if (step && cover->isOfOneShape() && step->keepsShape()) {
            if (!reach) {
                const int shells = std::max(settings.num_bottom_shells, settings.num_top_shells);
                reach = shrinkReach(layer->loops, shells * drift + kCoverMargin, kLayerMiterLimit);
            }
            if (*reach < settings.extrusion_width - kCoverMargin)
                return true;
        }
        return cover->takesIn(*layer);
    }

    // Whether the cover on each side takes in the whole layer.
    struct Covered {
        bool below = false;
        bool above = false;
    };

    struct Exposure {
        Area area;
        bool whole = false; // nothing of the cover comes near, so that all of the area is bare
    };

    // A shell that takes the whole area leaves the regions after it no more of the area than the
    // rounding of coordinates, and no part that narrow is kept: they need no clips. Otherwise the
    // two exposures, and then the three openings, are apart from each other. A cover that takes
    // in the whole layer leaves none of the area bare, as a clip would find.
    MarkedPolygon mark(ToolpathSpan polygon, const LayerLoops& bridged, Covered covered) const
    {
        const Area area(subtract(polygon, bridged.near(polygon)));
        const double width = settings.extrusion_width;
        const auto withoutSlivers = [width](const Area& region) {
            return withoutPartsNarrowerThan(region, width);
        };

        Exposure bottom;
        Exposure top;
        if (below && !(covered.below && !area.empty())) {
            const Area covering = below->near(area);
            if (covering.empty())
                return {withoutSlivers(exposed(area, covering).area), {}, {}};
            sideBySide({[&] { bottom = exposed(area, covering); },
                        [&] { top = exposedAbove(area, covered.above); }});
        } else {
            top = exposedAbove(area, covered.above);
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

    Exposure exposedAbove(const Area& area, bool covered) const
    {
        if (!above || (covered && !area.empty()))
            return {};
        return exposed(area, above->near(area));
    }

    // What the covering leaves bare, reaching under it by the overlap distance.
    Exposure exposed(const Area& area, const Area& covering) const
    {
        const Area bare = minus(area, covering);
        return {Area(intersect(Area(grow(bare, settings.solid_infill_overlap_distance)), area)),
                covering.empty()};
    }

    MarkSettings settings;
    double drift;
    std::shared_ptr<const Layer> layer;
    ToolpathGroup bridges;
    std::shared_ptr<Cover> below; // null when there are no shells on that side
    std::shared_ptr<Cover> above;
    std::shared_ptr<const Step> stepBelow; // null at the first layer
    std::shared_ptr<const Step> stepAbove; // null at the last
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

    m_work.start(LayerJob{m_settings, drift(), current->second, std::move(bridges),
                          coverOf(below(layer)), coverOf(above(layer)), stepTo(layer),
                          stepTo(layer + 1)});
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
    m_steps.erase(m_steps.begin(), m_steps.lower_bound(lowest));
    readUpTo(layer);
}

void MarkRegions::readUpTo(std::int64_t layer)
{
    const std::int64_t highest = layer + std::max(m_settings.num_top_shells, 0);
    while (!atEnd<0>() && input<0>()->layer <= highest) {
        auto added = std::int64_t(input<0>()->layer);
        const auto& layer = m_window[added] = std::make_shared<const Layer>(next<0>());
        if (const auto lower = m_window.find(added - 1); lower != m_window.end())
            m_steps[added] = std::make_shared<const Step>(lower->second, layer, drift());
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
        std::vector<std::shared_ptr<const Layer>> layers;
        std::vector<std::shared_ptr<const Step>> steps;
        const auto end = m_window.lower_bound(first + count);
        for (auto entry = m_window.lower_bound(first); entry != end; ++entry) {
            if (!layers.empty())
                steps.push_back(stepTo(entry->first));
            layers.push_back(entry->second);
        }
        // A run that reaches below the first layer or above the last covers nothing.
        if (std::int64_t(layers.size()) < count)
            layers.clear();
        // The layers that have it as their cover: the one under the run, and the one over it.
        std::vector<std::shared_ptr<const Layer>> neighbours;
        const auto addNeighbour = [&](std::int64_t neighbour) {
            if (const auto found = m_window.find(neighbour); found != m_window.end())
                neighbours.push_back(found->second);
        };
        if (count == m_settings.num_top_shells)
            addNeighbour(first - 1);
        if (count == m_settings.num_bottom_shells)
            addNeighbour(first + count);
        cover = std::make_shared<Cover>(std::move(layers), std::move(steps),
                                        m_settings.extrusion_width, std::move(neighbours));
    }
    return cover;
}

std::shared_ptr<const MarkRegions::Step> MarkRegions::stepTo(std::int64_t layer) const
{
    const auto step = m_steps.find(layer);
    return step == m_steps.end() ? nullptr : step->second;
}

double MarkRegions::drift() const
{
    return kStepDrift * m_settings.extrusion_width;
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
