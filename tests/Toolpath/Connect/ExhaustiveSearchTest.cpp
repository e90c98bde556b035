// The searches skip what lies behind barriers. These tests hold them against trying everything.
#include "Toolpath/Connect/FindPath.h"
#include "Toolpath/Connect/ImprovePath.h"
#include "Toolpath/Connect/SampleLayer.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace fixtures;
using namespace zoTLP;

namespace {

// Ends are numbered twice their line, plus one for the last point.
const ToolpathPoint& endPoint(const ToolpathSelection& lines, int end)
{
    return end % 2 ? lines[end / 2]->points.back() : lines[end / 2]->points.front();
}

// Both ends are rounded to the classifier's grid, so the crossing test between a new move and the
// earlier joins compares segments that lie on the same grid.
Toolpath moveOnGrid(const ToolpathSelection& lines, int from, int to)
{
    return {GetMoveTypeFunc::quantized(endPoint(lines, from)),
            GetMoveTypeFunc::quantized(endPoint(lines, to))};
}

// Without crossing `joins`, those of its zigzag so far.
int nearestWetEnd(const ToolpathSelection& lines, int from, const std::set<int>& remaining,
                  GetMoveTypeFunc& moveType, const std::vector<Toolpath>& joins)
{
    // Sorted by distance and then by end number, so the first end that passes is the nearest, and
    // of two equally near ends the lower number wins.
    std::set<std::pair<float, int>> byDistance;
    for (int line : remaining) {
        for (int end : {2 * line, 2 * line + 1})
            byDistance.emplace(
                ToolpathPoint::distance2D(endPoint(lines, from), endPoint(lines, end)), end);
    }
    const ToolpathMetadata& metadata = lines[0]->metadata;
    for (const auto& [distance, end] : byDistance) {
        const Toolpath move = moveOnGrid(lines, from, end);
        const bool crossesJoin = std::any_of(joins.begin(), joins.end(), [&](const Toolpath& join) {
            return segmentsIntersect(move, 0, 1, join, 0, 1);
        });
        if (moveType(endPoint(lines, from), endPoint(lines, end), metadata, metadata, true) ==
                MoveType::Wet &&
            !crossesJoin)
            return end;
    }
    // Also the answer when no lines remain, so callers must test for a negative end before they
    // use it as a number.
    return -1;
}

// Builds chains greedily, each from the leftmost line still unused, and returns two toolpaths per
// chain, forward and then backward. The lines come by value because they are sorted here, and all
// end numbers refer to that sorted order.
std::vector<Toolpath> chainExhaustively(ToolpathSelection lines, GetMoveTypeFunc& moveType)
{
    // Turns the fill lines upright, so that their smallest x ranks them across the fill: a fill
    // angle of 0 gives a quarter turn, one of M_PI / 2 gives none.
    const auto turn = float(M_PI / 2 - calculateFillAngle(lines));
    const auto leftmost = [&](Toolpath line) {
        line.rotateXY(turn, 0, 0);
        return line.findXmin();
    };
    std::stable_sort(lines.begin(), lines.end(),
                     [&](auto* a, auto* b) { return leftmost(*a) < leftmost(*b); });
    std::set<int> remaining;
    while (remaining.size() < lines.size())
        remaining.insert(int(remaining.size()));

    std::vector<Toolpath> subislands;
    while (!remaining.empty()) {
        std::vector<int> chain;
        // The joins of the zigzag that stands on the first point of the last line, and of the
        // one on its last point.
        std::vector<Toolpath> zigzagJoins[2];
        for (int end = 2 * *remaining.begin(); end >= 0;) {
            const int line = end / 2;
            chain.push_back(end);
            // Erased before the searches below, or the line could be joined to itself.
            remaining.erase(line);
            const int a = nearestWetEnd(lines, 2 * line, remaining, moveType, zigzagJoins[0]);
            const int b =
                a < 0 ? -1
                      : nearestWetEnd(lines, 2 * line + 1, remaining, moveType, zigzagJoins[1]);
            end = b >= 0 && a / 2 == b / 2 && endPoint(lines, a) != endPoint(lines, b) ? a : -1;
            if (end < 0)
                break;
            zigzagJoins[0].push_back(moveOnGrid(lines, 2 * line, a));
            zigzagJoins[1].push_back(moveOnGrid(lines, 2 * line + 1, b));
            // The zigzag that came from the first point stands on the far end of the next line.
            if (a % 2 == 0)
                std::swap(zigzagJoins[0], zigzagJoins[1]);
        }
        ToolpathGroup joins;
        for (bool forward : {true, false})
            subislands.push_back(connectFillLines(lines, chain, forward, joins));
        // Handed over only once the chain is complete, so these joins bear on the chains that
        // follow, while crossings within a chain are tested against zigzagJoins.
        moveType.appendToLeakyCross(joins);
    }
    return subislands;
}

// Prices every visitable node anew at each step and takes the cheapest, with ties going to the
// lower id. Nodes become visitable as the local copy of the dependency table is satisfied.
Path walkExhaustively(Graph& graph)
{
    DependencyTable dependencies = graph.dependencies;
    std::set<int> visitable;
    for (const auto& node : graph.nodes) {
        if (dependencies.isFree(node.get()))
            visitable.insert(node->id);
    }
    Path path{graph.start.get()};
    while (!visitable.empty()) {
        std::set<std::pair<double, int>> byPrice;
        for (int id : visitable)
            byPrice.emplace(path.back()->distance(graph.node(id), graph.moveType), id);
        Node* next = graph.node(byPrice.begin()->second);
        // The returned distance is dropped: the call matters for what it does to the nodes, and
        // must come before next is anchored.
        if (visitable.size() > 1)
            path.back()->distance(next, nullptr);
        next->anchor();
        path.push_back(next);
        visitable.erase(next->id);
        for (int id : dependencies.satisfyDependency(next))
            visitable.insert(id);
    }
    return path;
}

// Tries each pair of path edges and repeats whole passes until one makes no swap. Passes with 3, 1
// and 0 swaps return 3 + (1 + 0) = 4. Writing i + 1 < size() keeps an empty path from wrapping the
// unsigned size.
size_t swapExhaustively(Graph& graph, Path& path)
{
    size_t swaps = 0;
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        for (size_t j = i + 1; j + 1 < path.size(); ++j)
            swaps += trySwap(graph, path, i, i + 1, j, j + 1);
    }
    return swaps == 0 ? 0 : swaps + swapExhaustively(graph, path);
}

// The point index is compared along with the id, so the same order of nodes entered at other
// points counts as a difference.
std::vector<std::pair<int, int>> stopsOf(const Path& path)
{
    std::vector<std::pair<int, int>> stops;
    for (const Node* node : path)
        stops.emplace_back(node->id, node->ptIndex);
    return stops;
}

class ExhaustiveSearch : public testing::TestWithParam<unsigned> {
protected:
    // Declared before the classifiers, which are initialised from it. Each search has its own
    // classifier, so that joins and answers gathered by one cannot help the other.
    const SampleLayer layer = mixedLayer(GetParam(), 3);
    GetMoveTypeFunc fast = layer.classifier();
    GetMoveTypeFunc slow = layer.classifier();
};

} // namespace

TEST_P(ExhaustiveSearch, FindsTheSameSubislands)
{
    std::map<int, ToolpathSelection> regions;
    for (const Toolpath& path : layer.group) {
        if (path.isFill())
            regions[path.metadata.regionId].push_back(&path);
    }
    ASSERT_GE(regions.size(), 4u);
    for (const auto& [regionId, lines] : regions) {
        std::vector<Toolpath> found;
        for (const FillSubisland& subisland : connectFillIsland(lines, &fast))
            found.insert(found.end(), {subisland.forward, subisland.backward});
        // The order counts too: both lists hold forward and then backward for each chain. The slow
        // classifier is kept from region to region, so its joins add up.
        EXPECT_EQ(found, chainExhaustively(lines, slow));
    }
}

TEST_P(ExhaustiveSearch, FindsTheSameWalkAndSwaps)
{
    Graph graph = constructGraph(layer.group, layer.settings, &fast);
    // Walking anchors nodes, so each search needs a graph of its own, started in the same way.
    Graph twin = constructGraph(layer.group, layer.settings, &slow);
    for (Graph* made : {&graph, &twin})
        startGraph(*made, {}, 0, {0}, {});
    Path path;
    findPath(graph, path);
    Path expected = walkExhaustively(twin);
    // Stops the test here on a mismatch, as swaps made from different walks could not be compared.
    ASSERT_EQ(stopsOf(path), stopsOf(expected));

    const double costBefore = path.cost(&fast);
    EXPECT_EQ(improvePath(graph, path), swapExhaustively(twin, expected));
    EXPECT_EQ(stopsOf(path), stopsOf(expected));
    EXPECT_LT(path.cost(&fast), costBefore);
}

// Enough layers that some swaps leave moves that were Wet as travels, which the passes must see.
INSTANTIATE_TEST_SUITE_P(Seeds, ExhaustiveSearch, testing::Range(0u, 16u));
