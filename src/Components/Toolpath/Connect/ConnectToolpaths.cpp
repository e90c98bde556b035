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

Path orderNodes(Graph& graph)
{
    Path path;
    findPath(graph, path);
    TP_LOG("CONNECT", 1) << "Created path: [" << path.cost(graph.moveType) << "] " << path << '\n';
    const size_t swaps = improvePath(graph, path);
    TP_LOG("CONNECT", 1) << "Improved path (" << swaps << " swaps): [" << path.cost(graph.moveType)
                         << "] " << path << '\n';
    return path;
}

} // namespace

ToolpathGroup ConnectToolpaths::connectToolpaths(ToolpathGroup group,
                                                 const std::vector<Region>& regions,
                                                 const std::vector<Region>& regionsBelow)
{
    if (group.empty())
        return group;

    GetMoveTypeFunc moveType(group, regions, settings, {0, kLeakyPenalty, kDryPenalty});
    Graph graph = constructGraph(group, settings, startPoint, startTool, extruderIds, &moveType);
    const std::int32_t layer = group.layer;
    TP_LOG("CONNECT", 0) << "Connecting toolpaths with " << graph.nodes.size() << " nodes on layer "
                         << layer << '\n';
    TP_LOG("CONNECT", 2) << "Created graph:\n" << graph;
    // The nodes and the obstacles hold copies of all that they need, and ordering takes most of
    // the time and memory: the layer's own toolpaths are let go before it.
    group = ToolpathGroup();

    ToolpathGroup result =
        removeShortFills(pathToToolpathGroup(orderNodes(graph), &moveType, startPoint), &moveType,
                         settings.min_fill_length);
    result.layer = layer;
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
