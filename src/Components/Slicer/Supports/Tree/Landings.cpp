// What no trunk carries: branches that have to stand on the model, and tips that the trees leave
// out, too low for a tree or with no way to one, which get a post of their own down to the plate or
// the model.
#include "Slicer/Supports/Tree/TreeBuilder.h"

namespace zoSLC {
namespace {

using namespace hyLinear;
using NodeType = SupportStructureGraph::NodeType;

// Branches would slide off a steeper surface.
constexpr double kMinLandingNormalZ = 0.707;

// A tip's way down is tested from a little under it, where the post has left the model.
constexpr double kTipGap = 0.1; // tip lengths
// A tip no higher than this touches the plate.
constexpr double kOnPlate = 1e-4; // cm

// A tip that stands on the plate by itself widens as a cone of 22.5 degrees from the vertical.
constexpr double kTipConeSlope = 0.4142135623730951;
constexpr int kConePieces = 4;

// A tip that has no other way down stands on a slope of up to 60 degrees.
constexpr double kMinSlopeNormalZ = 0.5;
// Tips that cannot go straight down lean in rings of ways, the outermost at the branch angle.
constexpr int kLeanRings = 3;
constexpr int kLeansPerRing = 8;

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
            dropTip(tip.position);
    }
    for (const Point& tip : m_strandedTips)
        dropTip(tip);
}

// Straight down where it can, else leaning; on a slope of the model only where nothing else fits.
void TreeBuilder::dropTip(const Point& tip)
{
    if (tip.z <= kOnPlate)
        return;
    const std::vector<Point> starts = dropStarts(tip);
    for (const bool onSlopes : {false, true}) {
        for (const Point& under : starts) {
            if (dropFrom(tip, under, onSlopes))
                return;
        }
    }
}

// Just under the tip, then the ends of free tips that lean ever further, up to the branch angle.
std::vector<Point> TreeBuilder::dropStarts(const Point& tip) const
{
    const double length = m_settings.tipLength;
    std::vector<Point> starts{Point(Point2(tip), tip.z - kTipGap * length)};
    for (int ring = 1; ring <= kLeanRings; ++ring) {
        const double lean = kBranchAngle * ring / kLeanRings;
        for (int i = 0; i < kLeansPerRing; ++i) {
            const double angle = 2 * kPi * i / kLeansPerRing;
            const Normal way(std::sin(lean) * std::cos(angle), std::sin(lean) * std::sin(angle),
                             -std::cos(lean));
            // A low tip leans all the way down to the plate.
            const bool reachesPlate = tip.z + length * way.z <= kOnPlate;
            Point end = tip + (reachesPlate ? tip.z / -way.z : length) * way;
            if (reachesPlate)
                end.z = 0;
            if (!tipMeshIntersect(tip, end) &&
                !intersectMesh(lerp(tip, end, kTipGap), end, m_settings.tipRadius, false))
                starts.push_back(end);
        }
    }
    return starts;
}

// A post from `under` on the model where it is flat below, else on the plate: as wide as a branch
// where there is room, else a cone that widens from the tip, else a pin as thin as the tip. False,
// with the graph as it was, where none fits.
bool TreeBuilder::dropFrom(const Point& tip, const Point& under, bool onSlopes)
{
    const Point ground(Point2(under), 0);
    if (under.z <= 0 && Point2(under) != Point2(tip)) {
        const Node top = m_graph.addTipNode(tip, m_settings.tipRadius);
        m_graph.addEdge(top, m_graph.addGroundNode(ground, m_settings.tipRadius));
        return true;
    }
    if (under.z <= 0) {
        m_graph.addEdge(m_graph.addTipNode(tip, m_settings.tipRadius),
                        m_graph.addGroundNode(ground, m_settings.baseRadius));
        return true;
    }
    const auto hit = m_rayIntersector.intersect(ParamLine(under, ground) * m_inversePlacement);
    if (hit)
        return dropOnModel(tip, under, hit->point * m_placement,
                           Normal(hit->normal * m_normalMatrix).z, onSlopes);

    if (tipMeshIntersect(ground, under))
        return false;
    if (!intersectMesh(under, ground, m_settings.postRadius, false)) {
        Node above = startDrop(tip, under);
        if (m_graph.point(above).z > m_settings.baseLength) {
            const Node foot =
                m_graph.addNode(Point(Point2(under), m_settings.baseLength), m_settings.postRadius);
            m_graph.addEdge(std::exchange(above, foot), foot);
        }
        m_graph.addEdge(above, m_graph.addGroundNode(ground, m_settings.baseRadius));
    } else if (!coneMeetsModel(tip, under)) {
        const Node top = startDrop(tip, under);
        m_graph.addEdge(top, m_graph.addGroundNode(ground, m_settings.baseRadius));
    } else if (!intersectMesh(under, ground, m_settings.tipRadius, false)) {
        // A pin as thin as the tip, where even the cone would touch the model.
        const Node top = startDrop(tip, under);
        const Node middle = m_graph.addNode(lerp(under, ground, 0.5), m_settings.tipRadius);
        m_graph.addEdge(top, middle);
        m_graph.addEdge(middle, m_graph.addGroundNode(ground, m_settings.tipRadius));
    } else {
        return false;
    }
    return true;
}

TreeBuilder::Node TreeBuilder::startDrop(const Point& tip, const Point& under)
{
    const Node top = m_graph.addTipNode(tip, m_settings.tipRadius);
    if (Point2(under) == Point2(tip))
        return top;
    const Node bend = m_graph.addNode(under, m_settings.tipRadius);
    m_graph.addEdge(top, bend);
    return bend;
}

bool TreeBuilder::coneMeetsModel(const Point& tip, const Point& under) const
{
    const Point ground(Point2(under), 0);
    for (int piece = 0; piece < kConePieces; ++piece) {
        const Point top = lerp(under, ground, double(piece) / kConePieces);
        const Point bottom = lerp(under, ground, double(piece + 1) / kConePieces);
        const double radius = m_settings.tipRadius + kTipConeSlope * (tip.z - bottom.z);
        if (intersectMesh(top, bottom, radius, false))
            return true;
    }
    return false;
}

// Where the surface is steeper than a branch may land on, the tip stands on it alone, and its way
// is tested down to where the slope rises under the tip's edge.
bool TreeBuilder::dropOnModel(const Point& tip, const Point& under, const Point& landing,
                              double normalZ, bool onSlopes)
{
    const bool isFlat = normalZ > kMinLandingNormalZ;
    if (!isFlat && !(onSlopes && normalZ > kMinSlopeNormalZ))
        return false;
    const double rise =
        isFlat ? 0 : m_settings.tipRadius * std::sqrt(1 - normalZ * normalZ) / normalZ;
    const Point onLanding = landing + Vector(0, 0, kTipGap * m_settings.tipLength + rise);
    if (onLanding.z >= under.z || intersectMesh(under, onLanding, m_settings.tipRadius, false))
        return false;
    Node above = startDrop(tip, under);
    const Point ankle = landing + Vector(0, 0, m_settings.tipLength);
    if (ankle.z < under.z && !intersectMesh(under, ankle, m_settings.postRadius, false)) {
        const Node post = m_graph.addNode(ankle, m_settings.postRadius);
        m_graph.addEdge(std::exchange(above, post), post);
    }
    m_graph.addEdge(above, m_graph.addObjectNode(landing, m_settings.tipRadius));
    return true;
}

} // namespace zoSLC
