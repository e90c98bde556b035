// The skeleton of a support structure: points joined by rods. Arcs run downward, from the tips that
// touch the model to the feet that stand on the plate or on the model.
//
// Nothing is checked: callers pass live nodes and arcs of this graph. The records are the graph's
// own, so a change through one changes the graph. A new node or arc comes first in iteration.
#pragma once

#include "Slicer/Supports/Model/SupportRecords.h"

#include <lemon/list_graph.h>

#include <map>
#include <set>
#include <vector>

namespace zoSLC {

class SupportStructureGraph : public hy::ReferenceCount {
public:
    using Digraph = lemon::ListDigraph;
    using Node = Digraph::Node;
    using Arc = Digraph::Arc;
    using NodeType = SupportNode::NodeType;
    using EdgeType = SupportEdge::EdgeType;
    using Point = hyLinear::Point;

    SupportStructureGraph();
    ~SupportStructureGraph() override;

    const Digraph& graph() const { return m_graph; }
    Digraph& graph() { return m_graph; }
    // Stable while the node lives. There may be gaps, which later nodes fill.
    int32_t nodeIdentifier(Node node) const { return Digraph::id(node); }

    Node addNode(const Point& point, double radius, NodeType type = NodeType::Open);
    Node addTipNode(const Point& point, double radius)
    {
        return addNode(point, radius, NodeType::Tip);
    }
    Node addTrunkNode(const Point& point, double radius)
    {
        return addNode(point, radius, NodeType::Trunk);
    }
    Node addWedgeNode(const Point& point, double radius)
    {
        return addNode(point, radius, NodeType::Wedge);
    }
    Node addGroundNode(const Point& point, double radius)
    {
        return addNode(point, radius, NodeType::Ground);
    }
    Node addObjectNode(const Point& point, double radius)
    {
        return addNode(point, radius, NodeType::Object);
    }

    Arc addEdge(Node source, Node target, EdgeType type = EdgeType::Regular);
    Arc addTrussEdge(Node source, Node target) { return addEdge(source, target, EdgeType::Truss); }
    Arc addHStrutEdge(Node source, Node target)
    {
        return addEdge(source, target, EdgeType::HStrut);
    }

    // Adds the nodes and arcs of `other` under new identifiers, with the very same records. Returns
    // the new arc for each of its arcs.
    std::map<Arc, Arc> addSharingRecords(const SupportStructureGraph& other);

    // A node takes its arcs with it.
    void eraseNode(Node node) { m_graph.erase(node); }
    void deleteNode(const Node& node) { eraseNode(node); }
    void eraseArc(Arc arc) { m_graph.erase(arc); }
    void deleteEdge(const Arc& arc) { eraseArc(arc); }

    hy::Reference<SupportNode> nodeData(Node node) const { return m_nodeData[node]; }
    hy::Reference<SupportEdge> edgeData(Arc arc) const { return m_edgeData[arc]; }
    Node edgeSrcNode(Arc arc) const { return m_graph.source(arc); }
    Node edgeTargetNode(Arc arc) const { return m_graph.target(arc); }
    hy::Reference<SupportNode> edgeSrcData(Arc arc) const { return nodeData(edgeSrcNode(arc)); }
    hy::Reference<SupportNode> edgeTargetData(Arc arc) const
    {
        return nodeData(edgeTargetNode(arc));
    }

    const Point& point(Node node) const { return m_nodeData[node]->point; }
    NodeType type(Node node) const { return m_nodeData[node]->type; }
    EdgeType type(Arc arc) const { return m_edgeData[arc]->type; }
    void edgeMidpoint(Arc arc, Point& midpoint) const;
    // Replaces `ends` by the upper and the lower point of every arc.
    void paths(std::vector<std::pair<Point, Point>>& ends) const;

    // In iteration order.
    std::vector<Node> nodesOfType(NodeType type) const;
    bool isFoot(Node node) const
    {
        return type(node) == NodeType::Ground || type(node) == NodeType::Object;
    }
    // A foot's arc with nothing above it, and a tip's arc that leads to no foot and stops.
    bool isBaseStub(Arc arc) const;
    bool isTipStub(Arc arc) const;
    // Sets the mark of every node from which the arcs lead down to a foot, and clears the others.
    void markNodesAboveFeet(Digraph::NodeMap<bool>& aboveFoot) const;
    // The tips that nothing carries down to the plate or the model, in iteration order.
    std::vector<Node> uncarriedTips() const;

    // The counts walk their lists.
    uint32_t nodeCount() const { return lemon::countNodes(m_graph); }
    uint32_t arcCount() const { return lemon::countArcs(m_graph); }
    uint32_t inArcCount(Node node) const { return lemon::countInArcs(m_graph, node); }
    uint32_t outArcCount(Node node) const { return lemon::countOutArcs(m_graph, node); }
    uint32_t inEdgesCount(Node node) const { return inArcCount(node); }
    uint32_t outEdgesCount(Node node) const { return outArcCount(node); }
    bool hasInArcs(Node node) const { return Digraph::InArcIt(m_graph, node) != lemon::INVALID; }
    bool hasOutArcs(Node node) const { return Digraph::OutArcIt(m_graph, node) != lemon::INVALID; }
    // These replace `arcs` and return their number.
    uint32_t inEdges(Node node, std::vector<Arc>& arcs) const;
    uint32_t outEdges(Node node, std::vector<Arc>& arcs) const;

    // Whether a tip is directly above the node, or a foot on the plate directly below it. The
    // second argument becomes the first such neighbour, or lemon::INVALID.
    bool isNodeSourceTip(Node node, Node& tip) const;
    bool isNodeDestGround(Node node, Node& ground) const;

    // Everything below or above an arc, without the arc itself; one that can be reached in several
    // ways is listed once for each. With `stopAtBranches` the way up ends at a node with several
    // leaving arcs, unless that is a wedge. Both replace `arcs` and return their number.
    uint32_t growEdgeFromDestinationDown(Arc arc, std::vector<Arc>& arcs) const;
    uint32_t growEdgeFromSourceUp(Arc arc, std::vector<Arc>& arcs, bool stopAtBranches) const;
    // Replaces `piece` by all arcs that hang together with the arc, whatever their direction.
    void collectAdjacentDAG(Arc arc, std::set<Arc>& piece) const;

    // Removes feet that carry nothing and tips that lead nowhere. Longer stubs lose one arc a call.
    void purge();

    // An estimate, for the undo history's budget.
    uint32_t getSizeInBytes() const;

private:
    Digraph m_graph;
    Digraph::NodeMap<hy::Reference<SupportNode>> m_nodeData;
    Digraph::ArcMap<hy::Reference<SupportEdge>> m_edgeData;
};

// Replaces `paths` by the chains of two or more arcs that run down from the tips, always along a
// node's first leaving arc. A chain stops where it meets an earlier one. Writes the arcs' marks.
void extractPathsFromTipNodes(const SupportStructureGraph& graph,
                              std::vector<std::vector<SupportStructureGraph::Arc>>& paths);

} // namespace zoSLC
