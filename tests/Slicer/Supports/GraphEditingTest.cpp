/*
 * Edits a small sketched support graph through the editor and checks the resulting copy, while the
 * base graph must stay as it was. Edits name arcs by their handles in the base graph, and results
 * are mostly compared as the sideView text of the arcs, which shows positions instead of handles.
 */
#include "GraphSketch.h"
#include "Slicer/Supports/Editing/ModifySupportStructureGraph.h"

#include <gtest/gtest.h>

#include <functional>

using namespace hyLinear;
using namespace sketch;
using Editor = zoSLC::ModifySupportStructureGraph;

namespace {

class GraphEditing : public testing::Test {
protected:
    Sketch base{"Ta aG UH",
                {{'T', {0, 0, 8}}, {'a', {0, 0, 4}}, {'U', {5, 0, 8}}, {'H', {5, 0, 0}}}};
    // Members are initialized in the order of declaration, so the handles, the original lines and
    // the editor have to come after the base they use.
    const Graph::Arc upper = base.arc["Ta"], lower = base.arc["aG"], other = base.arc["UH"];
    const Lines original = sideView(base.graph);
    Editor editor{base.graph};
};

// The difference counts repeats: a line that occurs twice in `lines` and once in `others` stays
// once. set_difference needs sorted input, which a multiset gives.
Lines without(const Lines& lines, const Lines& others)
{
    Lines rest;
    std::set_difference(lines.begin(), lines.end(), others.begin(), others.end(),
                        std::inserter(rest, rest.end()));
    return rest;
}

} // namespace

TEST_F(GraphEditing, InsertionsAddTheirArcsToTheCopyAlone)
{
    const Point tip(2, 0, 7), tipBase(2, 0, 5), ground(3, 0, 0);
    const Normal& up = Normal::unitZ;
    // In the first case `lower` is split halfway from 4 to 0, at 2, and `other` a quarter of the
    // way from 8 to 0, at 6. That makes four part arcs and the new one joining them.
    const std::pair<std::function<void()>, Lines> cases[] = {
        {[&] { editor.insertEdge(lower, 0.5, other, 0.25); },
         {"0,4 0,2", "0,2 G0,0", "T5,8 5,6", "5,6 G5,0", "5,6 0,2"}},
        {[&] { editor.insertEdge(other, 0.5, other, 0.5); },
         {"T5,8 5,6", "5,6 5,4", "5,6 5,4", "5,4 G5,0"}},
        {[&] { editor.insertEdgeGrounded(other, 0.5, ground, up, 1, 0.3, 0.1); },
         {"T5,8 5,4", "5,4 G5,0", "5,4 3,1", "3,1 G3,0"}},
        {[&] { editor.insertEdgeObjectToGround(tip, 0.1, tipBase, ground, up, 1, 0.3, 0.1); },
         {"T2,7 2,5", "2,5 3,1", "3,1 G3,0"}},
        {[&] { editor.insertEdgeObjectToEdge(tip, 0.1, tipBase, 0.1, upper, 0.5); },
         {"T2,7 2,5", "T0,8 0,6", "0,6 0,4", "0,6 2,5"}},
        {[&] {
             editor.insertEdgeObjectToObject(tip, 0.1, tipBase, {4, 0, 9}, 0.1, {4, 0, 6}, 0.1);
         },
         {"T2,7 2,5", "2,5 4,6", "4,6 T4,9"}},
    };
    for (const auto& [edit, added] : cases) {
        // Starts again from the base, so that the arcs of the case before do not show up among the
        // added ones.
        editor.copy();
        edit();
        EXPECT_EQ(without(sideView(*editor.graph()), original), added);
        EXPECT_EQ(sideView(base.graph), original);
    }
}

TEST_F(GraphEditing, ASplitLeavesTheRecordToTheUpperPart)
{
    // Changed after the editor was built, yet the copy checked below has to reflect it. Truss
    // marks the record, and the radius of 0.02 marks the lower end, as the other nodes have 0.1.
    base.graph.edgeData(other)->type = Graph::EdgeType::Truss;
    base.graph.nodeData(base.node['H'])->radius = 0.02;
    const Graph::Node middle = editor.splitEdge(other, 0.5);

    const Graph& copy = *editor.graph();
    EXPECT_EQ(copy.nodeData(middle)->radius, 0.02);
    // The iterators stand on the first arc into and out of the new node, here its sole upper and
    // lower part.
    EXPECT_EQ(copy.edgeData(Graph::Digraph::InArcIt(copy.graph(), middle)),
              base.graph.edgeData(other));
    EXPECT_EQ(copy.type(Graph::Digraph::OutArcIt(copy.graph(), middle)), Graph::EdgeType::Regular);
}

TEST_F(GraphEditing, ADeletedArcTakesItsLooseEndsAndCannotBeNamedAgain)
{
    // `upper` is named twice, which must do no harm. T, U and H lose their last arc and go; the
    // inner node stays because `lower` still uses it, which leaves 2 of 5 nodes.
    editor.deleteEdges({upper, other, upper});
    EXPECT_EQ(editor.graph()->nodeCount(), 2u);

    // New arcs take over the identifiers of the deleted ones.
    editor.insertEdgeObjectToGround({1, 0, 3}, 1, {1, 0, 2}, {1, 0, 0}, Normal::unitZ, 1, 1, 1);
    editor.deleteEdges({other});
    EXPECT_TRUE(editor.splitEdge(upper, 0.5) == lemon::INVALID);
    // One handle is valid and one deleted: `lower` must not be split either, so "0,4 G0,0" stays
    // whole below.
    editor.insertEdge(lower, 0.5, upper, 0.5);
    editor.insertEdgeGrounded(upper, 0.5, {}, Normal::unitZ, 1, 1, 1);
    editor.insertEdgeObjectToEdge({}, 1, {}, 1, other, 0.5);
    EXPECT_EQ(sideView(*editor.graph()), (Lines{"0,4 G0,0", "T1,3 1,2", "1,2 1,1", "1,1 G1,0"}));
    // The 2 nodes left plus 4 from the one insertion that took effect. The arc lines alone would
    // not show a stray node without arcs.
    EXPECT_EQ(editor.graph()->nodeCount(), 6u);
}
