// What no trunk carries: branches that have to stand on the model, and tips too low for a tree.
#include "Slicer/Supports/Tree/TreeBuilder.h"

namespace zoSLC {
namespace {

using namespace hyLinear;

// Supports would slide off a steeper surface.
constexpr double kMinLandingNormalZ = 0.707;

// A low tip's way down is tested from a little under it, which must still be this high.
constexpr double kLowTipGap = 0.1;           // tip lengths
constexpr double kMinLowTipHeight = 1 / 3.0; // tip lengths

} // namespace

void TreeBuilder::handleObjectLandings()
{
    while (!m_openNodes.empty()) {
        if (const Node node = m_openNodes.highest(); !mergeOverLanding(node))
            landOrRemove(node);
    }
}

std::optional<Point> TreeBuilder::landingBelow(const Point& point) const
{
    const ParamLine down(point, Point(Point2(point), 0));
    const auto hit = m_rayIntersector.intersect(down * m_inversePlacement);
    if (!hit || Normal(hit->normal * m_normalMatrix).z <= kMinLandingNormalZ)
        return std::nullopt;
    const Point landing = hit->point * m_placement;
    return point.z - landing.z > m_settings.tipLength ? std::optional(landing) : std::nullopt;
}

bool TreeBuilder::mergeOverLanding(Node node)
{
    for (Node other : m_openNodes.neighboursOf(node)) {
        const Point apex = apexBelow(m_graph.point(node), m_graph.point(other));
        if (!landingBelow(apex) || intersectMesh(node, apex, m_settings.postRadius) ||
            intersectMesh(other, apex, m_settings.postRadius))
            continue;
        if (apex == m_graph.point(other)) {
            m_graph.addEdge(node, other);
            m_openNodes.erase(node);
        } else {
            joinOpenNodes(node, other, apex);
        }
        return true;
    }
    return false;
}

// Filament supports narrow to a tip where they stand on the model; resin ones need the full width.
void TreeBuilder::landOrRemove(Node node)
{
    m_openNodes.erase(node);
    const std::optional<Point> landing = landingBelow(m_graph.point(node));
    if (!landing)
        return removeBranch(node);
    if (m_settings.isDLP) {
        m_graph.addEdge(node, m_graph.addObjectNode(*landing, m_settings.postRadius));
        return;
    }
    const Node ankle =
        m_graph.addNode(*landing + Vector(0, 0, m_settings.tipLength), m_settings.postRadius);
    m_graph.addEdge(node, ankle);
    m_graph.addEdge(ankle, m_graph.addObjectNode(*landing, m_settings.tipRadius));
}

void TreeBuilder::removeBranch(Node node)
{
    std::vector<SupportStructureGraph::Arc> incoming;
    for (std::set<Node> doomed{node}; !doomed.empty();) {
        const Node next = doomed.extract(doomed.begin()).value();
        m_graph.inEdges(next, incoming);
        for (const auto& arc : incoming)
            doomed.insert(m_graph.edgeSrcNode(arc));
        m_graph.eraseNode(next);
    }
}

void TreeBuilder::handleLowPoints(const Tips& tips)
{
    for (const Tip& tip : tips) {
        const Point2 site(tip.position);
        const Point under(site, tip.position.z - kLowTipGap * m_settings.tipLength),
            ground(site, 0);
        if (tip.position.z >= m_settings.minTipHeight ||
            under.z <= kMinLowTipHeight * m_settings.tipLength ||
            intersectMesh(under, ground, m_settings.postRadius, false) ||
            tipMeshIntersect(ground, under))
            continue;

        Node above = m_graph.addTipNode(tip.position, m_settings.tipRadius);
        if (tip.position.z > m_settings.baseLength) {
            const Node foot =
                m_graph.addNode(Point(site, m_settings.baseLength), m_settings.postRadius);
            m_graph.addEdge(std::exchange(above, foot), foot);
        }
        m_graph.addEdge(above, m_graph.addGroundNode(ground, m_settings.baseRadius));
    }
}

} // namespace zoSLC
