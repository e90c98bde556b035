// What no trunk carries: branches that have to stand on the model, and tips that the trees leave
// out, too low for a tree or with no way to one, which get a post straight down.
#include "Slicer/Supports/Tree/TreeBuilder.h"

namespace zoSLC {
namespace {

using namespace hyLinear;
using NodeType = SupportStructureGraph::NodeType;

// Supports would slide off a steeper surface.
constexpr double kMinLandingNormalZ = 0.707;

// A tip's way down is tested from a little under it, where the post has left the model.
constexpr double kTipGap = 0.1; // tip lengths
// A tip no higher than this touches the plate.
constexpr double kOnPlate = 1e-4; // cm

// A tip that stands on the plate by itself widens as a cone of 22.5 degrees from the vertical.
constexpr double kTipConeSlope = 0.4142135623730951;
constexpr int kConePieces = 4;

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
        if (m_graph.type(next) == NodeType::Tip)
            m_strandedTips.push_back(m_graph.point(next));
        m_graph.eraseNode(next);
    }
}

void TreeBuilder::handleLowPoints(const Tips& tips)
{
    for (const Tip& tip : tips) {
        if (tip.base == tip.position)
            dropStraight(tip.position);
    }
    for (const Point& tip : m_strandedTips)
        dropStraight(tip);
}

// A post on the model where it is flat below the tip, else on the plate: as wide as a branch
// where there is room, else a cone that widens from the tip, else a pin as thin as the tip.
void TreeBuilder::dropStraight(const Point& tip)
{
    const Point under(Point2(tip), tip.z - kTipGap * m_settings.tipLength);
    const Point ground(Point2(tip), 0);
    if (tip.z <= kOnPlate)
        return;
    if (under.z <= 0) {
        m_graph.addEdge(m_graph.addTipNode(tip, m_settings.tipRadius),
                        m_graph.addGroundNode(ground, m_settings.baseRadius));
        return;
    }
    const auto hit = m_rayIntersector.intersect(ParamLine(under, ground) * m_inversePlacement);
    if (hit)
        return dropOnModel(tip, under, hit->point * m_placement,
                           Normal(hit->normal * m_normalMatrix).z > kMinLandingNormalZ);

    if (tipMeshIntersect(ground, under))
        return;
    const Node top = m_graph.addTipNode(tip, m_settings.tipRadius);
    if (!intersectMesh(under, ground, m_settings.postRadius, false)) {
        Node above = top;
        if (tip.z > m_settings.baseLength) {
            const Node foot =
                m_graph.addNode(Point(Point2(tip), m_settings.baseLength), m_settings.postRadius);
            m_graph.addEdge(std::exchange(above, foot), foot);
        }
        m_graph.addEdge(above, m_graph.addGroundNode(ground, m_settings.baseRadius));
    } else if (!coneMeetsModel(tip, under)) {
        m_graph.addEdge(top, m_graph.addGroundNode(ground, m_settings.baseRadius));
    } else if (!intersectMesh(under, ground, m_settings.tipRadius, false)) {
        // A pin as thin as the tip, where even the cone would touch the model.
        const Node middle = m_graph.addNode(lerp(under, ground, 0.5), m_settings.tipRadius);
        m_graph.addEdge(top, middle);
        m_graph.addEdge(middle, m_graph.addGroundNode(ground, m_settings.tipRadius));
    } else {
        m_graph.eraseNode(top);
    }
}

bool TreeBuilder::coneMeetsModel(const Point& tip, const Point& under) const
{
    for (int piece = 0; piece < kConePieces; ++piece) {
        const Point top = lerp(under, Point(Point2(tip), 0), double(piece) / kConePieces);
        const Point bottom = lerp(under, Point(Point2(tip), 0), double(piece + 1) / kConePieces);
        const double radius = m_settings.tipRadius + kTipConeSlope * (tip.z - bottom.z);
        if (intersectMesh(top, bottom, radius, false))
            return true;
    }
    return false;
}

void TreeBuilder::dropOnModel(const Point& tip, const Point& under, const Point& landing,
                              bool isFlat)
{
    const Point onLanding = landing + Vector(0, 0, kTipGap * m_settings.tipLength);
    if (!isFlat || onLanding.z >= under.z ||
        intersectMesh(under, onLanding, m_settings.tipRadius, false))
        return;
    Node above = m_graph.addTipNode(tip, m_settings.tipRadius);
    const Point ankle = landing + Vector(0, 0, m_settings.tipLength);
    if (ankle.z < under.z && !intersectMesh(under, ankle, m_settings.postRadius, false)) {
        const Node post = m_graph.addNode(ankle, m_settings.postRadius);
        m_graph.addEdge(std::exchange(above, post), post);
    }
    m_graph.addEdge(above, m_graph.addObjectNode(landing, m_settings.tipRadius));
}

} // namespace zoSLC
