#include "Toolpath/Connect/ConnectToolpaths.h"

#include "Toolpath/Connect/FindPath.h"
#include "Toolpath/Connect/ImprovePath.h"
#include "Toolpath/Debug/Log.h"
#include "Toolpath/Geometry/PlaneGeometry.h"

#include <cstring>
#include <stdexcept>
#include <tuple>

namespace zoTLP {
namespace {

// Far above any length, so that the class of a move counts before its length.
constexpr double kLeakyPenalty = 100000;
constexpr double kDryPenalty = 1000000;

bool crossesAnyOutline(const Toolpath& travel, const std::vector<Region>& regions)
{
    for (const Region& region : regions) {
        for (const Toolpath& outline : region.toolpaths) {
            if (lineSegmentsIntersectFast2D(travel, outline))
                return true;
        }
    }
    return false;
}

} // namespace

struct PreparedLayer::Parts {
    // An empty layer has nothing else.
    ToolpathGroup empty;
    std::int32_t layer = 0;
    std::unique_ptr<GetMoveTypeFunc> moveType;
    Graph graph;
    ToolpathGroup oozeWalls;

    // The first order, once made, and the point and tool that it started from.
    Path path;
    std::optional<std::pair<ToolpathPoint, uint32_t>> orderedFrom;
    // The nodes' entries before any order: `ptIndex` and `minpt` by node.
    std::vector<std::pair<int, int>> unordered;
};

PreparedLayer::PreparedLayer(std::unique_ptr<Parts> parts) : m_parts(std::move(parts)) {}
PreparedLayer::PreparedLayer(PreparedLayer&&) noexcept = default;
PreparedLayer& PreparedLayer::operator=(PreparedLayer&&) noexcept = default;
PreparedLayer::~PreparedLayer() = default;

ToolpathGroup ConnectToolpaths::connectToolpaths(ToolpathGroup group,
                                                 const std::vector<Region>& regions,
                                                 const std::vector<Region>& regionsBelow)
{
    return connect(prepare(std::move(group), regions), regions, regionsBelow);
}

// The nodes and the obstacles hold copies of all that they need, and ordering takes most of the
// time and memory: the layer's own toolpaths are let go before it.
PreparedLayer ConnectToolpaths::prepare(ToolpathGroup group,
                                        const std::vector<Region>& regions) const
{
    auto parts = std::make_unique<PreparedLayer::Parts>();
    if (group.empty()) {
        parts->empty = std::move(group);
        return PreparedLayer(std::move(parts));
    }
    parts->layer = group.layer;
    parts->moveType = std::make_unique<GetMoveTypeFunc>(
        group, regions, settings, std::vector<double>{0, kLeakyPenalty, kDryPenalty});
    parts->graph = constructGraph(group, settings, parts->moveType.get());
    for (const std::unique_ptr<Node>& node : parts->graph.nodes)
        parts->unordered.emplace_back(node->ptIndex, node->minpt);
    parts->oozeWalls = oozeWallsOf(group, extruderIds);
    group = ToolpathGroup();
    return PreparedLayer(std::move(parts));
}

void ConnectToolpaths::order(PreparedLayer& layer) const
{
    PreparedLayer::Parts& parts = *layer.m_parts;
    if (!parts.moveType)
        return;
    if (parts.orderedFrom) {
        if (startsAt(parts.orderedFrom->first) && parts.orderedFrom->second == startTool)
            return;
        // Several extruders add nodes and rules to the graph as it is started.
        if (extruderIds.size() > 1)
            throw std::logic_error("A layer of several extruders is ordered once");
        for (size_t i = 0; i < parts.graph.nodes.size(); ++i)
            std::tie(parts.graph.nodes[i]->ptIndex, parts.graph.nodes[i]->minpt) =
                parts.unordered[i];
        parts.path.clear();
    }

    Graph& graph = parts.graph;
    startGraph(graph, startPoint, startTool, extruderIds, parts.oozeWalls);
    TP_LOG("CONNECT", 0) << "Connecting toolpaths with " << graph.nodes.size() << " nodes on layer "
                         << parts.layer << '\n';
    TP_LOG("CONNECT", 2) << "Created graph:\n" << graph;
    findPath(graph, parts.path);
    TP_LOG("CONNECT", 1) << "Created path: [" << parts.path.cost(graph.moveType) << "] "
                         << parts.path << '\n';
    parts.orderedFrom.emplace(startPoint, startTool);
}

std::optional<ToolpathPoint> ConnectToolpaths::likelyEnd(const PreparedLayer& layer) const
{
    const PreparedLayer::Parts& parts = *layer.m_parts;
    const Path& path = parts.path;
    if (!parts.orderedFrom || extruderIds.size() > 1 || path.size() < 2)
        return std::nullopt;
    // Short fills that travels lead to are dropped with their travels, one after another, so the
    // layer ends where the last piece that stays ends, or where it started.
    const auto isShortFill = [&](const Node& node) {
        const ToolpathGroup pieces = node.getToolpaths();
        return pieces.size() == 1 && pieces[0].isFill() &&
               pieces[0].calculateLength() < settings.min_fill_length;
    };
    size_t last = path.size() - 1;
    while (last > 0 && isShortFill(*path[last]) &&
           moveBetween(*path[last - 1], *path[last], *parts.moveType) != MoveType::Wet)
        --last;
    return path[last]->getToolpaths().getLastToolpath().getLastPoint();
}

bool ConnectToolpaths::startsAt(const ToolpathPoint& point) const
{
    return std::memcmp(&point, &startPoint, sizeof point) == 0;
}

ToolpathGroup ConnectToolpaths::connect(PreparedLayer layer, const std::vector<Region>& regions,
                                        const std::vector<Region>& regionsBelow,
                                        const hyUtil::ThreadPool& pool)
{
    PreparedLayer::Parts& parts = *layer.m_parts;
    if (!parts.moveType)
        return std::move(parts.empty);

    order(layer);
    Graph& graph = parts.graph;
    GetMoveTypeFunc* moveType = parts.moveType.get();
    Path& path = parts.path;
    const size_t swaps = improvePath(graph, path, pool);
    TP_LOG("CONNECT", 1) << "Improved path (" << swaps << " swaps): [" << path.cost(graph.moveType)
                         << "] " << path << '\n';

    ToolpathGroup result = removeShortFills(pathToToolpathGroup(path, moveType, startPoint),
                                            moveType, settings.min_fill_length);
    result.layer = parts.layer;
    if (result.empty())
        return result;

    typeFirstTravel(result, regionsBelow, regions);
    startPoint = result.getLastToolpath().getLastPoint();
    startTool = result.getLastToolpath().metadata.extruder;
    return result;
}

void typeFirstTravel(ToolpathGroup& layer, const std::vector<Region>& regionsBelow,
                     const std::vector<Region>& regions)
{
    const bool dry = crossesAnyOutline(layer[0], regionsBelow) ||
                     (!regionsBelow.empty() && crossesAnyOutline(layer[0], regions));
    layer[0].metadata.linetype = rapidLinetype(dry);
}

} // namespace zoTLP
