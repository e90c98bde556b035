/*
 * Keeps a spatial index in step with a support graph while nodes are added and moved. Each node
 * that is not a tip gets a rank, which is its place in the node list and its key in the grid. A
 * search asks the grid for ranks in a box around the cone, then tests the listed points exactly.
 * Ranks also settle order and ties, so results don't depend on the order in which the grid yields
 * them.
 */
#include "Slicer/Supports/Posts/PostGraph.h"

#include <algorithm>

namespace zoSLC {
namespace {

using namespace hyLinear;

constexpr double kCellSize = 10; // post radii
// Widens searches by more than the grid's rounding to single precision can lose.
constexpr double kSearchMargin = 1.01;

// The cosine of the angle between straight down and the way from the apex to the point.
double downwardness(const Point& apex, const Point& point)
{
    return -Normal(point - apex).z;
}

} // namespace

PostGraph::PostGraph(SupportStructureGraph& graph, double postRadius)
    : m_graph(graph), m_postRadius(postRadius), m_ranks(graph.graph()),
      m_grid(PointFlt::origin, float(kCellSize * postRadius))
{
    std::vector<Node> present;
    for (SupportStructureGraph::Digraph::NodeIt node(graph.graph()); node != lemon::INVALID; ++node)
        present.push_back(node);
    // The graph iterates newest first, so the walk is reversed to hand out ranks in order of
    // adding, as later additions will continue them.
    std::for_each(present.rbegin(), present.rend(), [&](Node node) { index(node); });
}

void PostGraph::index(Node node)
{
    // A tip gets no rank, so `move` must not be given one.
    if (m_graph.type(node) == NodeType::Tip)
        return;
    m_ranks[node] = uint32_t(m_nodes.size());
    m_nodes.push_back({node, m_graph.point(node)});
    m_grid.insert(m_ranks[node], PointFlt(m_graph.point(node)));
}

NodePlus PostGraph::addNode(const Point& point, double radius, NodeType type)
{
    const Node node = m_graph.addNode(point, radius, type);
    index(node);
    return {node, point};
}

void PostGraph::addChain(const NodePlus& from, const NodePlus& to)
{
    // Rounding down and then dividing by one more keeps each arc shorter than a post's diameter.
    // With radius 1 and a distance of 5 there are 2 joints and 3 arcs of about 1.67; below a
    // distance of 2 there is a single arc.
    const int joints = int(distance(from.point, to.point) / (2 * m_postRadius));
    NodePlus upper = from;
    for (int i = 1; i <= joints; ++i) {
        const NodePlus joint = addPostNode(lerp(from.point, to.point, double(i) / (joints + 1)));
        addArc(upper, joint);
        upper = joint;
    }
    addArc(upper, to);
}

void PostGraph::move(NodePlus& node, const Point& point)
{
    const uint32_t rank = m_ranks[node.node];
    // The caller's copy, the index and the graph must all agree on the point.
    node.point = m_nodes[rank].point = m_graph.nodeData(node.node)->point = point;
    // The grid entry at the old place is not removed, so a search may meet this rank twice; both
    // entries lead to the new point.
    m_grid.insert(rank, PointFlt(point));
}

template <class Visit>
void PostGraph::visitAround(const DownwardCone& cone, Visit visit) const
{
    // Past 90 degrees the sine would shrink again, so the angle is capped there.
    const double width = std::sin(std::min(std::abs(cone.halfAngle), kPi / 2));
    // The box hangs from the apex, so half the reach covers its depth; a cone wider than 30
    // degrees needs more sideways. At 60 degrees the half side is 0.87 of the reach, before the
    // margin.
    const double halfSide = kSearchMargin * cone.reach * std::max(0.5, width);
    const Point middle = cone.apex - 0.5 * cone.reach * Vector::unitZ;
    m_grid.visitNear(PointFlt(middle), float(halfSide), [&](uint32_t rank) {
        if (m_nodes[rank].point.z <= cone.apex.z && m_graph.graph().valid(m_nodes[rank].node))
            visit(rank);
        return true;
    });
}

std::vector<NodePlus> PostGraph::nodesIn(const DownwardCone& cone) const
{
    const double minCosine = std::cos(cone.halfAngle);
    std::vector<uint32_t> ranks;
    visitAround(cone, [&](uint32_t rank) {
        const Point& point = m_nodes[rank].point;
        if (distance(point, cone.apex) <= cone.reach && downwardness(cone.apex, point) > minCosine)
            ranks.push_back(rank);
    });
    // Highest rank first gives the graph's order, and callers that take the first match depend on
    // it. Sorting also brings repeated ranks together for `unique`.
    std::sort(ranks.rbegin(), ranks.rend());
    ranks.erase(std::unique(ranks.begin(), ranks.end()), ranks.end());

    std::vector<NodePlus> nodes;
    nodes.reserve(ranks.size());
    for (uint32_t rank : ranks)
        nodes.push_back(m_nodes[rank]);
    return nodes;
}

std::optional<Point> PostGraph::nearestIn(const DownwardCone& cone) const
{
    const double minCosine = std::cos(cone.halfAngle);
    std::optional<uint32_t> best;
    double bestDistance = cone.reach;
    visitAround(cone, [&](uint32_t rank) {
        const Point& point = m_nodes[rank].point;
        const double away = manhattanDistance(point, cone.apex);
        // On a tie the higher rank wins. Starting from the reach, a node exactly that far away is
        // not accepted.
        const bool isBetter = away < bestDistance || (away == bestDistance && best && rank > *best);
        if (isBetter && point.z < cone.apex.z && downwardness(cone.apex, point) >= minCosine) {
            best = rank;
            bestDistance = away;
        }
    });
    return best ? std::optional(m_nodes[*best].point) : std::nullopt;
}

} // namespace zoSLC
