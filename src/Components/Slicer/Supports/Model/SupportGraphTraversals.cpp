// The walks over a SupportStructureGraph, and its clean-up.
#include "Slicer/Supports/Model/SupportStructureGraph.h"

#include <algorithm>

namespace zoSLC {
namespace {

using Graph = SupportStructureGraph;
using Digraph = Graph::Digraph;

// Lists the arcs from `start` on, depth first, beyond every node that `pass` accepts.
template <class ArcIterator, class Pass>
uint32_t grow(const Digraph& digraph, Graph::Node start, std::vector<Graph::Arc>& arcs, Pass pass)
{
    // No record is kept of visited nodes, so the arcs must not form a cycle. With A-B, A-C, B-D,
    // C-D and D-E, growing down from A lists six arcs, D-E twice.
    arcs.clear();
    for (std::vector<Graph::Node> stack{start}; !stack.empty();) {
        const Graph::Node node = stack.back();
        stack.pop_back();
        // The start node is tested too, so a refused start gives an empty list.
        if (!pass(node))
            continue;
        for (ArcIterator arc(digraph, node); arc != lemon::INVALID; ++arc) {
            arcs.push_back(arc);
            // The running node is the far end for either iterator: the target of a leaving arc,
            // the source of an entering one.
            stack.push_back(digraph.runningNode(arc));
        }
    }
    return uint32_t(arcs.size());
}

// Follows the first leaving arc of each node and marks what it takes. The marks must have been
// cleared before the first path of a run.
std::vector<Graph::Arc> claimPathBelow(const Graph& graph, Graph::Node node)
{
    std::vector<Graph::Arc> path;
    for (;; node = graph.edgeTargetNode(path.back())) {
        const Digraph::OutArcIt arc(graph.graph(), node);
        // The mark is not looked at for the first arc, so a node with a leaving arc always gets a
        // path of at least one. Further down, a marked arc ends the path, which also ends it on a
        // cycle.
        if (arc == lemon::INVALID || (!path.empty() && graph.edgeData(arc)->mark != 0))
            return path;
        graph.edgeData(arc)->mark = 1;
        path.push_back(arc);
    }
}

} // namespace

uint32_t Graph::growEdgeFromDestinationDown(Arc arc, std::vector<Arc>& arcs) const
{
    return grow<Digraph::OutArcIt>(m_graph, edgeTargetNode(arc), arcs, [](Node) { return true; });
}

uint32_t Graph::growEdgeFromSourceUp(Arc arc, std::vector<Arc>& arcs, bool stopAtBranches) const
{
    // The count includes the arc we came from. If its own source also feeds another arc and is no
    // wedge, nothing is listed.
    return grow<Digraph::InArcIt>(m_graph, edgeSrcNode(arc), arcs, [&](Node node) {
        return !stopAtBranches || type(node) == NodeType::Wedge || outArcCount(node) <= 1;
    });
}

void Graph::collectAdjacentDAG(Arc arc, std::set<Arc>& piece) const
{
    // The set doubles as the record of visited arcs: a node is queued only for an arc that is new
    // to it, so the walk ends even on cycles.
    piece = {arc};
    std::vector<Node> frontier{edgeSrcNode(arc), edgeTargetNode(arc)};
    const auto follow = [&](auto next) {
        for (; next != lemon::INVALID; ++next) {
            if (piece.insert(next).second)
                frontier.push_back(m_graph.runningNode(next));
        }
    };
    while (!frontier.empty()) {
        const Node node = frontier.back();
        frontier.pop_back();
        follow(Digraph::InArcIt(m_graph, node));
        follow(Digraph::OutArcIt(m_graph, node));
    }
}

bool Graph::isBaseStub(Arc arc) const
{
    const Node upper = edgeSrcNode(arc);
    // A tip that stands directly on a foot is a complete support, not a stub.
    return isFoot(edgeTargetNode(arc)) && type(upper) != NodeType::Tip && !hasInArcs(upper);
}

bool Graph::isTipStub(Arc arc) const
{
    const Node lower = edgeTargetNode(arc);
    return type(edgeSrcNode(arc)) == NodeType::Tip && !isFoot(lower) && !hasOutArcs(lower);
}

void Graph::markNodesAboveFeet(Digraph::NodeMap<bool>& aboveFoot) const
{
    std::vector<Node> stack;
    for (Digraph::NodeIt node(m_graph); node != lemon::INVALID; ++node) {
        // Every flag is cleared before the climb below starts, because that relies on a set flag
        // meaning "already expanded". The feet themselves end up marked as well.
        aboveFoot[node] = false;
        if (isFoot(node))
            stack.push_back(node);
    }
    while (!stack.empty()) {
        const Node node = stack.back();
        stack.pop_back();
        if (aboveFoot[node])
            continue;
        aboveFoot[node] = true;
        for (Digraph::InArcIt arc(m_graph, node); arc != lemon::INVALID; ++arc)
            stack.push_back(edgeSrcNode(arc));
    }
}

std::vector<Graph::Node> Graph::uncarriedTips() const
{
    Digraph::NodeMap<bool> aboveFoot(m_graph);
    markNodesAboveFeet(aboveFoot);
    std::vector<Node> tips = nodesOfType(NodeType::Tip);
    // A tip without any arcs is never reached from a foot, so it stays in the list.
    tips.erase(std::remove_if(tips.begin(), tips.end(), [&](Node tip) { return aboveFoot[tip]; }),
               tips.end());
    return tips;
}

void Graph::purge()
{
    // Stubs are collected first and erased afterwards, so the iterator never stands on an erased
    // arc and all are judged on the unchanged graph.
    std::vector<Arc> stubs;
    for (Digraph::ArcIt arc(m_graph); arc != lemon::INVALID; ++arc) {
        // An upper node with several leaving arcs keeps its feet, even when nothing rests on it.
        if ((isBaseStub(arc) && outArcCount(edgeSrcNode(arc)) == 1) || isTipStub(arc))
            stubs.push_back(arc);
    }
    for (Arc stub : stubs) {
        const Node ends[] = {edgeSrcNode(stub), edgeTargetNode(stub)};
        eraseArc(stub);
        for (Node end : ends) {
            // A shared end goes with its last arc. If two tips lead to the same dead end, the
            // first removal leaves that node and the second takes it.
            if (!hasInArcs(end) && !hasOutArcs(end))
                eraseNode(end);
        }
    }
}

void extractPathsFromTipNodes(const Graph& graph, std::vector<std::vector<Graph::Arc>>& paths)
{
    for (Digraph::ArcIt arc(graph.graph()); arc != lemon::INVALID; ++arc)
        graph.edgeData(arc)->mark = 0;

    std::vector<Graph::Node> tips = graph.nodesOfType(Graph::NodeType::Tip);
    // New nodes come first in iteration, so reversing lets the tip that was added first claim a
    // shared trunk.
    std::reverse(tips.begin(), tips.end());
    paths.clear();
    for (Graph::Node tip : tips) {
        std::vector<Graph::Arc> path = claimPathBelow(graph, tip);
        // For T1-J, T2-J, J-K and K-G, the first tip gets three arcs and the second only T2-J,
        // which is dropped here but stays marked.
        if (path.size() >= 2)
            paths.push_back(std::move(path));
    }
}

} // namespace zoSLC
