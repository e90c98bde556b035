/*
 * Builds and queries the support graph, whose shape lives in a LEMON digraph and whose data lives
 * in records attached to its nodes and arcs. Adding a node or arc creates its record in the same
 * call, and the queries then read types and points through it. The neighbour and arc queries share
 * two templates in which the iterator type decides whether they look up or down.
 */
#include "Slicer/Supports/Model/SupportStructureGraph.h"

namespace zoSLC {
namespace {

using Graph = SupportStructureGraph;

constexpr double kStrutThickness = 0.05; // cm
constexpr uint32_t kBytesPerNode = 60;
constexpr uint32_t kBytesPerArc = 36;

template <class ArcIterator>
uint32_t collectArcs(const Graph& graph, Graph::Node node, std::vector<Graph::Arc>& arcs)
{
    arcs.clear();
    for (ArcIterator arc(graph.graph(), node); arc != lemon::INVALID; ++arc)
        arcs.push_back(arc);
    return uint32_t(arcs.size());
}

// Returns the first match in LEMON's iteration order; other neighbours of the same type go
// unnoticed.
template <class ArcIterator>
Graph::Node findNeighbour(const Graph& graph, Graph::Node node, Graph::NodeType type)
{
    for (ArcIterator arc(graph.graph(), node); arc != lemon::INVALID; ++arc) {
        const Graph::Node neighbour = graph.graph().runningNode(arc);
        if (graph.type(neighbour) == type)
            return neighbour;
    }
    return lemon::INVALID;
}

} // namespace

// The maps register with the graph and grow along with it, so m_graph has to be declared, and
// thereby constructed, before them.
SupportStructureGraph::SupportStructureGraph() : m_nodeData(m_graph), m_edgeData(m_graph) {}

SupportStructureGraph::~SupportStructureGraph() = default;

Graph::Node SupportStructureGraph::addNode(const Point& point, double radius, NodeType type)
{
    auto record = hy::make<SupportNode>();
    record->point = point;
    record->radius = radius;
    record->type = type;
    const Node node = m_graph.addNode();
    // The map already has a slot for the new node, but it holds null until now. point() and type()
    // dereference the record without a test, so no node may be left without one.
    m_nodeData[node] = std::move(record);
    return node;
}

Graph::Arc SupportStructureGraph::addEdge(Node source, Node target, EdgeType type)
{
    const Arc arc = m_graph.addArc(source, target);
    auto& record = m_edgeData[arc] = hy::make<SupportEdge>();
    record->type = type;
    // Only horizontal struts carry a thickness of their own; other arcs get 0.
    record->thickness = type == EdgeType::HStrut ? kStrutThickness : 0;
    return arc;
}

// Records are shared, not cloned: moving a point through one graph moves it in the other too.
// Erasing a node or arc affects only the graph it is erased from.
std::map<Graph::Arc, Graph::Arc> SupportStructureGraph::addSharingRecords(const Graph& other)
{
    // Indexed by the old identifiers, which may have gaps: nodes 0 and 5 need six entries, four of
    // them unused. An empty graph has a highest identifier of -1 and needs none.
    std::vector<Node> nodes(other.m_graph.maxNodeId() + 1, lemon::INVALID);
    for (Digraph::NodeIt node(other.m_graph); node != lemon::INVALID; ++node) {
        const Node copy = nodes[Digraph::id(node)] = m_graph.addNode();
        m_nodeData[copy] = other.m_nodeData[node];
    }
    std::map<Arc, Arc> arcs;
    // All nodes must be copied by now, since each arc looks up both of its ends in the table.
    for (Digraph::ArcIt arc(other.m_graph); arc != lemon::INVALID; ++arc) {
        const Arc copy = m_graph.addArc(nodes[Digraph::id(other.edgeSrcNode(arc))],
                                        nodes[Digraph::id(other.edgeTargetNode(arc))]);
        m_edgeData[copy] = other.m_edgeData[arc];
        arcs.emplace(arc, copy);
    }
    return arcs;
}

void SupportStructureGraph::edgeMidpoint(Arc arc, Point& midpoint) const
{
    midpoint = combine(point(edgeSrcNode(arc)), point(edgeTargetNode(arc)));
}

void SupportStructureGraph::paths(std::vector<std::pair<Point, Point>>& ends) const
{
    ends.clear();
    for (Digraph::ArcIt arc(m_graph); arc != lemon::INVALID; ++arc)
        ends.emplace_back(point(edgeSrcNode(arc)), point(edgeTargetNode(arc)));
}

std::vector<Graph::Node> SupportStructureGraph::nodesOfType(NodeType type) const
{
    std::vector<Node> nodes;
    for (Digraph::NodeIt node(m_graph); node != lemon::INVALID; ++node) {
        if (this->type(node) == type)
            nodes.push_back(node);
    }
    return nodes;
}

uint32_t SupportStructureGraph::inEdges(Node node, std::vector<Arc>& arcs) const
{
    return collectArcs<Digraph::InArcIt>(*this, node, arcs);
}

uint32_t SupportStructureGraph::outEdges(Node node, std::vector<Arc>& arcs) const
{
    return collectArcs<Digraph::OutArcIt>(*this, node, arcs);
}

bool SupportStructureGraph::isNodeSourceTip(Node node, Node& tip) const
{
    tip = findNeighbour<Digraph::InArcIt>(*this, node, NodeType::Tip);
    return tip != lemon::INVALID;
}

bool SupportStructureGraph::isNodeDestGround(Node node, Node& ground) const
{
    ground = findNeighbour<Digraph::OutArcIt>(*this, node, NodeType::Ground);
    return ground != lemon::INVALID;
}

uint32_t SupportStructureGraph::getSizeInBytes() const
{
    // Three nodes and two arcs come to 180 + 72 = 252 bytes. Shared records are counted in full by
    // each graph that holds them.
    return kBytesPerNode * nodeCount() + kBytesPerArc * arcCount();
}

} // namespace zoSLC
