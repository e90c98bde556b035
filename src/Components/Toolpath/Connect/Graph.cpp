/*
 * Turns the toolpaths of a layer into nodes and records which of them must wait for others; in
 * each `dependencies.add(a, b)` the nodes of `a` wait for those of `b`. `constructGraph` first
 * makes the start nodes, then sorts the fills and perimeters by polygon and adds them with rules
 * that point back at the start nodes. `startGraph` runs after it, puts in node 0 and, with several
 * extruders, chains their work. Nodes are only ever appended and live on the heap, so the raw
 * pointers in the node lists stay good while the vector grows.
 */
#include "Toolpath/Connect/Graph.h"

#include "Toolpath/Connect/FillSubislands.h"
#include "Toolpath/Debug/Log.h"

#include <algorithm>
#include <limits>
#include <map>
#include <set>

using namespace zoTLP;

namespace {

// The toolpaths of one polygon.
struct PolygonPaths {
    std::map<int, ToolpathSelection> fillsByRegion;
    std::map<int, ToolpathSelection> ringsByDepth; // from the outside inwards
};

// The largest int sorts behind other depths in the map, so the inner perimeters are the last ring
// from the outside and the first in reverse.
constexpr int kInnermostDepth = std::numeric_limits<int>::max();

template <class Kind, class... Arguments>
Node* addNode(Graph& graph, Arguments&&... arguments)
{
    // Ids start at 1 because `Graph::node` keeps 0 for the start: the first node added gets id 1
    // and sits at index 0.
    const int id = static_cast<int>(graph.nodes.size()) + 1;
    return graph.nodes
        .emplace_back(std::make_unique<Kind>(id, std::forward<Arguments>(arguments)...))
        .get();
}

ToolpathGroup groupOf(Toolpath toolpath)
{
    ToolpathGroup group;
    group.push_back(std::move(toolpath));
    return group;
}

Node* addOpenPiece(Graph& graph, Toolpath forward, Toolpath backward)
{
    return addNode<FillNode>(graph, groupOf(std::move(forward)), groupOf(std::move(backward)),
                             true);
}

// The line is stored in both directions, so that it can be entered at either end.
Node* addLine(Graph& graph, const Toolpath& line)
{
    Toolpath reversed = line;
    reversed.reverse();
    return addOpenPiece(graph, line, std::move(reversed));
}

// The selections point into `group`, which must therefore outlive the result.
std::map<int, PolygonPaths> splitByPolygon(const ToolpathGroup& group)
{
    std::map<int, PolygonPaths> polygons;
    for (const Toolpath& path : group) {
        if (path.empty())
            continue;
        PolygonPaths& polygon = polygons[path.metadata.polygonId];
        if (path.isFill())
            polygon.fillsByRegion[path.metadata.regionId].push_back(&path);
        // An inner perimeter is filed under the innermost depth whatever its own `perimeterIndex`
        // says.
        if (path.isPerimeter())
            polygon
                .ringsByDepth[path.isPerimeterInner() ? kInnermostDepth
                                                      : path.metadata.perimeterIndex]
                .push_back(&path);
    }
    return polygons;
}

// With depths 1, 2 and innermost, the rings follow in that order, or in reverse if `innerFirst` is
// set. The fills wait for the innermost ring alone, so in the reversed order they may come before
// rings 2 and 1. In a polygon without inner perimeters they wait for no ring.
void addPolygon(Graph& graph, const PolygonPaths& polygon, bool innerFirst,
                const NodeList& startNodes)
{
    NodeList fills;
    for (const auto& [regionId, lines] : polygon.fillsByRegion) {
        for (FillSubisland& piece : connectFillIsland(lines, graph.moveType))
            fills.push_back(
                addOpenPiece(graph, std::move(piece.forward), std::move(piece.backward)));
    }
    graph.dependencies.add(fills, startNodes);

    NodeList previousRing;
    const auto addRing = [&](const std::pair<const int, ToolpathSelection>& loops) {
        NodeList ring;
        for (const Toolpath* loop : loops.second)
            ring.push_back(addNode<PerimeterNode>(graph, *loop));
        if (loops.first == kInnermostDepth)
            graph.dependencies.add(fills, ring);
        graph.dependencies.add(ring, previousRing);
        graph.dependencies.add(ring, startNodes);
        // Replaced only after the rules above have used the ring before it; for the first ring it
        // is empty.
        previousRing = std::move(ring);
    };
    if (innerFirst)
        std::for_each(polygon.ringsByDepth.rbegin(), polygon.ringsByDepth.rend(), addRing);
    else
        std::for_each(polygon.ringsByDepth.begin(), polygon.ringsByDepth.end(), addRing);
}

std::map<uint32_t, NodeList> workByExtruder(const Graph& graph,
                                            const std::vector<uint32_t>& extruderIds,
                                            const NodeList& startNodes)
{
    std::map<uint32_t, NodeList> work;
    // Every listed extruder gets an entry, even an idle one, so that `at` fails only for an
    // extruder that is not in the list.
    for (uint32_t extruder : extruderIds)
        work[extruder] = {};
    // Start nodes belong to no extruder's share, as they come before all of the work whatever
    // their tool.
    const std::set<const Node*> isStartNode(startNodes.begin(), startNodes.end());
    for (const std::unique_ptr<Node>& node : graph.nodes) {
        if (isStartNode.count(node.get()) == 0)
            work.at(node->getMetadata().extruder).push_back(node.get());
    }
    return work;
}

void logExtruders(uint32_t startTool, const std::vector<uint32_t>& extruderIds)
{
    std::ostream& log = beginLogLine("CONNECT") << "Start tool id: " << startTool << " (all=";
    for (uint32_t extruder : extruderIds)
        log << extruder << ' ';
    log << ")\n";
}

} // namespace

Graph constructGraph(const ToolpathGroup& group, const ConnectSettings& settings,
                     GetMoveTypeFunc* moveType)
{
    Graph graph;
    // Set before any polygon is added, since joining the fills into pieces asks it about moves.
    graph.moveType = moveType;
    graph.startNodes = updateGraphForStartNodes(graph, group);
    for (const auto& [polygonId, polygon] : splitByPolygon(group))
        addPolygon(graph, polygon, settings.perimeters_inner_first, graph.startNodes);
    return graph;
}

void startGraph(Graph& graph, const ToolpathPoint& startPoint, uint32_t startTool,
                const std::vector<uint32_t>& extruderIds, const ToolpathGroup& oozeWalls)
{
    graph.start = std::make_unique<PerimeterNode>(0, Toolpath{startPoint});
    if (extruderIds.size() > 1)
        updateGraphForMultExtruders(graph, startTool, extruderIds, graph.startNodes, oozeWalls);
}

ToolpathGroup oozeWallsOf(const ToolpathGroup& group, const std::vector<uint32_t>& extruderIds)
{
    ToolpathGroup oozeWalls;
    if (extruderIds.size() > 1)
        std::copy_if(group.begin(), group.end(), std::back_inserter(oozeWalls.toolpaths),
                     [](const Toolpath& path) { return path.isOozeWall() && !path.empty(); });
    return oozeWalls;
}

NodeList updateGraphForStartNodes(Graph& graph, const ToolpathGroup& group)
{
    NodeList startNodes;
    for (const Toolpath& path : group) {
        if (path.isPrime() && !path.empty())
            startNodes.push_back(addLine(graph, path));
    }
    NodeList skirts;
    for (const Toolpath& path : group) {
        if (path.isSkirtBrim() && !path.empty())
            skirts.push_back(addNode<PerimeterNode>(graph, path));
    }
    // The skirts wait for the prime lines alone, so this must come before the two lists are
    // merged.
    graph.dependencies.add(skirts, startNodes);
    startNodes.insert(startNodes.end(), skirts.begin(), skirts.end());
    return startNodes;
}

void updateGraphForMultExtruders(Graph& graph, uint32_t startTool,
                                 std::vector<uint32_t> extruderIds, const NodeList& startNodes,
                                 const ToolpathGroup& oozeWalls)
{
    if (isLogOn("CONNECT", 0))
        logExtruders(startTool, extruderIds);
    // Taken before the walls below become nodes, or they would be counted as work of their
    // extruders and be made to wait for themselves.
    const std::map<uint32_t, NodeList> work = workByExtruder(graph, extruderIds, startNodes);
    std::sort(extruderIds.begin(), extruderIds.end(), [&](uint32_t a, uint32_t b) {
        // False sorts before true, so the start tool leads and the others follow by rising id:
        // with start tool 2, the ids 0, 1, 2, 3 become 2, 0, 1, 3.
        return std::pair(a != startTool, a) < std::pair(b != startTool, b);
    });
    std::map<uint32_t, const Toolpath*> walls;
    // Only the first wall of each extruder is kept.
    for (const Toolpath& wall : oozeWalls)
        walls.try_emplace(wall.metadata.extruder, &wall);

    NodeList previousWork;
    NodeList previousWall;
    for (uint32_t extruder : extruderIds) {
        const NodeList& nodes = work.at(extruder);
        if (walls.empty()) {
            graph.dependencies.add(nodes, previousWork);
            // An idle extruder must not break the chain between its neighbours.
            if (!nodes.empty())
                previousWork = nodes;
            continue;
        }
        const NodeList wall{addLine(graph, *walls.at(extruder))};
        graph.dependencies.add(nodes, wall);
        graph.dependencies.add(wall, previousWork);
        graph.dependencies.add(wall, startNodes);
        // Walls are chained to each other as well, which keeps the order across an idle extruder:
        // if the second of three has no work, the third's wall still waits for the second's, and
        // that one for the first's work.
        graph.dependencies.add(wall, previousWall);
        previousWall = wall;
        previousWork = nodes;
    }
}

std::ostream& operator<<(std::ostream& out, const Graph& graph)
{
    // Ids run from 0 to the node count inclusive, and 0 is the start node, so `startGraph` must
    // have run before a graph is printed.
    for (int id = 0; id <= static_cast<int>(graph.nodes.size()); ++id)
        out << "    id=" << id << " pt=" << graph.node(id)->ptIndex
            << " minpt=" << graph.node(id)->minpt << '\n';
    return out << graph.dependencies;
}
