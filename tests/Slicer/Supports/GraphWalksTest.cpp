/*
 * Checks the walks over a support graph, its purge, the search for tips that nothing carries, and
 * the wireframe drawn from a graph. A Sketch turns a string of two-letter words into a graph, one
 * arc per word from the upper node to the lower, and finds nodes and arcs again by those letters.
 * T and U stand for tips, G and H for feet on the plate, O for a foot on the model, and small
 * letters for open nodes.
 */
#include "GraphSketch.h"
#include "Slicer/Supports/Meshing/Wireframe.h"

#include <gtest/gtest.h>

using namespace hyLinear;
using namespace sketch;

TEST(GraphWalks, GrowingListsAnArcOnceForEachWayToIt)
{
    Sketch diamond("Tp pa pb ac bc cG UH");
    const Graph& graph = diamond.graph;
    std::vector<Graph::Arc> arcs;
    // Two ways lead from p to c, so cG is listed twice: pa, ac, cG and pb, bc, cG make 6. The
    // starting arc is not among them.
    EXPECT_EQ(graph.growEdgeFromDestinationDown(diamond.arc["Tp"], arcs), 6u);
    EXPECT_EQ(diamond.names(arcs), (Lines{"pa", "pb", "ac", "bc", "cG", "cG"}));

    const auto above = [&](const char* arc, bool stopAtBranches) {
        graph.growEdgeFromSourceUp(diamond.arc[arc], arcs, stopAtBranches);
        return diamond.names(arcs);
    };
    EXPECT_EQ(above("ac", false), (Lines{"pa", "Tp"}));
    EXPECT_EQ(above("ac", true), Lines{"pa"});
    // As a Wedge, p no longer stops the walk, although two arcs still leave it downwards. The
    // vector holds the previous answer at each call, so a walk must empty it first.
    graph.nodeData(diamond.node['p'])->type = Graph::NodeType::Wedge;
    EXPECT_EQ(above("ac", true), (Lines{"pa", "Tp"}));

    std::set<Graph::Arc> piece{diamond.arc["UH"]};
    graph.collectAdjacentDAG(diamond.arc["ac"], piece);
    EXPECT_EQ(diamond.names(piece), (Lines{"Tp", "pa", "pb", "ac", "bc", "cG"}));
}

TEST(GraphWalks, PurgingTakesOneArcOffEachStub)
{
    // A lone aG goes because no tip is above it, and Ta because it ends in the open. Yet "ab bG"
    // and "aG aH" stay whole without a tip.
    const std::tuple<const char*, uint32_t, uint32_t> cases[] = {
        {"aG", 0, 0}, {"aG Tb bG", 2, 3}, {"ab bG", 2, 3}, {"aG aH", 2, 3}, {"TG", 1, 2},
        {"Ta", 0, 0}, {"TO", 1, 2},       {"Ta aO", 2, 3}, {"Ta Ua", 0, 0},
    };
    for (const auto& [arcs, arcsLeft, nodesLeft] : cases) {
        Sketch stubs(arcs);
        stubs.graph.purge();
        EXPECT_EQ(stubs.graph.arcCount(), arcsLeft) << arcs;
        EXPECT_EQ(stubs.graph.nodeCount(), nodesLeft) << arcs;
    }
}

TEST(GraphWalks, ATipIsCarriedWhenSomeWayDownEndsOnAFoot)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Ta aG Ub", "U"},
        {"TO Ua ab", "U"},
        {"Ta aG Ub ba", ""},
        {"Ta ab bc Uc cO", ""},
    };
    for (const auto& [arcs, uncarried] : cases) {
        Sketch tips(arcs);
        std::string names;
        for (Graph::Node tip : tips.graph.uncarriedTips())
            names += tips.graph.nodeIdentifier(tip) == tips.graph.nodeIdentifier(tips.node['T'])
                         ? 'T'
                         : 'U';
        EXPECT_EQ(names, uncarried) << arcs;
    }
}

TEST(GraphWalks, ALaterTipsChainEndsWhereItJoinsAnEarlierOne)
{
    Sketch joined("Ta ac Ub bc cG");
    joined.graph.addEdge(joined.graph.addTipNode({}, 1), joined.node['c']);
    std::vector<std::vector<Graph::Arc>> paths;
    // The second run finds the vector filled by the first and must replace its paths, not add to
    // them.
    for (int run = 0; run < 2; ++run) {
        extractPathsFromTipNodes(joined.graph, paths);
        ASSERT_EQ(paths.size(), 2u);
        EXPECT_EQ(paths[0], (std::vector{joined.arc["Ta"], joined.arc["ac"], joined.arc["cG"]}));
        EXPECT_EQ(paths[1], (std::vector{joined.arc["Ub"], joined.arc["bc"]}));
    }
}

TEST(Wireframe, AnArcIsALineWithACircleAroundItsLowerEnd)
{
    EXPECT_FALSE(zoSLC::constructWireframe(Graph(), {}));

    const Sketch post("TG", {{'T', {0, 0, 5}}, {'G', {1, 2, 3}}});
    const auto mesh = zoSLC::constructWireframe(post.graph, AffineMatrix(2));
    ASSERT_EQ(mesh->getLineStripLengths(), (std::vector{2, 17}));
    // The strips lie one after the other: points 0 and 1 are the line, 2 to 18 the circle.
    const auto point = [&](int i) { return mesh->getVertices()[mesh->getLineStripPoints()[i]]; };
    EXPECT_EQ(point(0), PointFlt(0, 0, 5));
    EXPECT_EQ(point(1), PointFlt(1, 2, 3));
    for (int i = 2; i < 19; ++i) {
        EXPECT_NEAR(distance(point(i), point(1)), 0.05, 1e-6);
        EXPECT_EQ(point(i).z, 3);
    }
}
