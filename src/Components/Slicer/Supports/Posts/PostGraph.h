// A support graph while its posts grow, with an index that finds the nodes below a point. Until the
// struts are added, nodes are added and moved only through this class.
#pragma once

#include "Shapes/Spatial/ParticleGrid.h"
#include "Slicer/Supports/Model/SupportStructureGraph.h"

#include <optional>
#include <set>

namespace zoSLC {

// A node with its point. The highest sorts first; of equals, the one with the higher identifier.
struct NodePlus {
    SupportStructureGraph::Node node;
    hyLinear::Point point;

    bool operator<(const NodePlus& other) const
    {
        return point.z != other.point.z ? point.z > other.point.z : other.node < node;
    }
};

using NodeSet = std::set<NodePlus>;

inline double manhattanDistance(const hyLinear::Point& a, const hyLinear::Point& b)
{
    return std::abs(a.x - b.x) + std::abs(a.y - b.y) + std::abs(a.z - b.z);
}

// The directions less than `halfAngle` from straight down, as far as `reach`.
struct DownwardCone {
    hyLinear::Point apex;
    double halfAngle;
    double reach;
};

class PostGraph {
public:
    using Node = SupportStructureGraph::Node;
    using NodeType = SupportStructureGraph::NodeType;
    using Point = hyLinear::Point;

    PostGraph(SupportStructureGraph& graph, double postRadius);

    SupportStructureGraph& graph() const { return m_graph; }

    NodePlus addNode(const Point& point, double radius, NodeType type);
    NodePlus addPostNode(const Point& point)
    {
        return addNode(point, m_postRadius, NodeType::Open);
    }
    void addArc(const NodePlus& from, const NodePlus& to) { m_graph.addEdge(from.node, to.node); }
    // Joins the nodes by a straight chain of arcs, none longer than a post is thick.
    void addChain(const NodePlus& from, const NodePlus& to);
    // The node must not be in a NodeSet.
    void move(NodePlus& node, const Point& point);

    // Neither search finds tips. Both may run on several threads at once.
    // The nodes in the cone, in the graph's order.
    std::vector<NodePlus> nodesIn(const DownwardCone& cone) const;
    // The nearest node in the cone or on its side. This one measures along the axes.
    std::optional<Point> nearestIn(const DownwardCone& cone) const;

private:
    void index(Node node);
    // Calls `visit(rank)` at least for the nodes in the cone, and perhaps twice for one.
    template <class Visit>
    void visitAround(const DownwardCone& cone, Visit visit) const;

    SupportStructureGraph& m_graph;
    double m_postRadius;
    // By rank, the order of adding; the graph's own order is the reverse. Deleted nodes stay.
    std::vector<NodePlus> m_nodes;
    SupportStructureGraph::Digraph::NodeMap<uint32_t> m_ranks;
    hyGeom::ParticleGrid m_grid; // of ranks
};

} // namespace zoSLC
