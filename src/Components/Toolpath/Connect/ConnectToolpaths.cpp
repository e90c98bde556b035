#include "Toolpath/Connect/ConnectToolpaths.h"

#include "Toolpath/Connect/FindPath.h"
#include "Toolpath/Connect/ImprovePath.h"
#include "Toolpath/Debug/Log.h"
#include "Toolpath/Geometry/PlaneGeometry.h"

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

Path orderNodes(Graph& graph, const hyUtil::ThreadPool& pool)
{
    Path path;
    findPath(graph, path);
    TP_LOG("CONNECT", 1) << "Created path: [" << path.cost(graph.moveType) << "] " << path << '\n';
    const size_t swaps = improvePath(graph, path, pool);
    TP_LOG("CONNECT", 1) << "Improved path (" << swaps << " swaps): [" << path.cost(graph.moveType)
                         << "] " << path << '\n';
    return path;
}

} // namespace

struct PreparedLayer::Parts {
    // An empty layer has nothing else.
    ToolpathGroup empty;
    std::int32_t layer = 0;
    std::unique_ptr<GetMoveTypeFunc> moveType;
    Graph graph;
    ToolpathGroup oozeWalls;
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
    parts->oozeWalls = oozeWallsOf(group, extruderIds);
    group = ToolpathGroup();
    return PreparedLayer(std::move(parts));
}

ToolpathGroup ConnectToolpaths::connect(PreparedLayer layer, const std::vector<Region>& regions,
                                        const std::vector<Region>& regionsBelow,
                                        const hyUtil::ThreadPool& pool)
{
    PreparedLayer::Parts& parts = *layer.m_parts;
    if (!parts.moveType)
        return std::move(parts.empty);

    Graph& graph = parts.graph;
    GetMoveTypeFunc* moveType = parts.moveType.get();
    startGraph(graph, startPoint, startTool, extruderIds, parts.oozeWalls);
    TP_LOG("CONNECT", 0) << "Connecting toolpaths with " << graph.nodes.size() << " nodes on layer "
                         << parts.layer << '\n';
    TP_LOG("CONNECT", 2) << "Created graph:\n" << graph;

    ToolpathGroup result =
        removeShortFills(pathToToolpathGroup(orderNodes(graph, pool), moveType, startPoint),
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
