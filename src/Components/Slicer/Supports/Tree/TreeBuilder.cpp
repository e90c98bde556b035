// The order of the stages, and the geometry that they share.
#include "Slicer/Supports/Tree/TreeBuilder.h"

#include "Slicer/Supports/Collision/SkewedCylinder.h"

#include <algorithm>

namespace zoSLC {
namespace {

using namespace hyLinear;

constexpr double kMaxBranchSpan = 40;    // post radii, horizontally
// Also the reach within which open nodes count as neighbours.
constexpr double kMaxMergeDistance = 20; // post radii
constexpr double kWedgeRadius = 0.75;    // post radii

double horizontalDistance(const Point& a, const Point& b)
{
    return distance(Point2(a), Point2(b));
}

} // namespace

// Members are initialised in the order of their declaration, so the wedge radius and the least tip
// height must stay declared after the values they are computed from.
TreeBuilder::Settings::Settings(const hyUtil::JSON& settings, const hyUtil::JSON& printerType)
    : tipLength(settings["support_tip_length"].get<double>()),
      tipRadius(settings["support_tip_radius"].get<double>()),
      baseLength(settings["support_base_length"].get<double>()),
      baseRadius(settings["support_base_radius"].get<double>()),
      postRadius(settings["support_post_radius"].get<double>()),
      wedgeRadius(kWedgeRadius * postRadius),
      trunkRadius(settings["support_trunk_radius"].get<double>()),
      clearance(settings["support_clearance"].get<double>()), minTipHeight(tipLength + baseLength),
      isDLP(printerType["technology"] == "DLP")
{}

// The open nodes take their reach from the settings, which therefore have to be declared before
// them.
TreeBuilder::TreeBuilder(const hyUtil::JSON& settings, const hyUtil::JSON& printerType,
                         const zoWFT::Mesh& mesh, const zoWFT::Partition& partition,
                         const AffineMatrix& placement, const Range3d& range,
                         const ZField& heightField, const std::vector<zoWFT::Coord>& samples,
                         SupportStructureGraph& graph)
    : m_settings(settings, printerType), m_mesh(mesh), m_placement(placement),
      m_inversePlacement(placement.inverse()), m_normalMatrix(placement.normalMatrix()),
      m_range(range), m_heightField(heightField), m_samples(samples), m_graph(graph),
      m_rayIntersector(&mesh, partition),
      m_openNodes(graph, kMaxMergeDistance * m_settings.postRadius)
{}

void TreeBuilder::run()
{
    // The negated form also turns away radii that are not numbers.
    if (m_samples.empty() || !(m_settings.postRadius > 0 && m_settings.baseRadius > 0))
        return;

    Tips tips;
    BestDistances best;
    evaluatePoints(tips);
    createCandidateTrunks(m_trunks);
    const int associated = selectTipsAndAssociate(tips, m_trunks, best);

    // Copied only now, when every tip has its final base; the indices are those of the tips.
    Bases bases;
    for (const Tip& tip : tips)
        bases.push_back(tip.base);
    selectTrunks(bases, m_trunks, best, associated);
    tradeAssociations(bases, m_trunks);

    seedOpenNodes(tips);
    createGraph(
        bases, [](const Trunk&, OpenNodes&) {},
        [this](Node node, Trunk& trunk) { connectToTrunk(node, trunk); });
    straightenBranches();
    buildVerticalJoinery(m_trunks);
    // Landing comes before the low points because it collects the tips of removed branches, which
    // handleLowPoints then drops one by one.
    handleObjectLandings();
    handleLowPoints(tips);
    transformResult();
}

// Has to be last, as the other stages measure in the printer's coordinates. By then
// handleObjectLandings has emptied the open nodes, whose members must not move. Only positions
// change, not radii.
void TreeBuilder::transformResult()
{
    for (SupportStructureGraph::Digraph::NodeIt node(m_graph.graph()); node != lemon::INVALID;
         ++node)
        m_graph.nodeData(node)->point = m_graph.point(node) * m_inversePlacement;
}

// From 0 to 1.
double TreeBuilder::random()
{
    // Unsigned arithmetic wraps at 32 bits, which serves as the modulus. The state starts from a
    // constant, so every builder draws the same sequence.
    m_randomState = m_randomState * 1664525 + 1013904223;
    return m_randomState * (1.0 / UINT32_MAX);
}

// A branch at 45 degrees falls as far as it runs: from (3, 0, 10) to a trunk at x = 0, y = 0 it
// arrives at z = 7. If the trunk's top is at 5, they meet there and the branch is steeper. The
// height may come out below the plate, which blindReach rejects.
Point TreeBuilder::meetFunc(const Point& trunk, const Point& point)
{
    return {trunk.x, trunk.y, std::min(trunk.z, point.z - horizontalDistance(point, trunk))};
}

bool TreeBuilder::blindReach(const Point& meeting, const Point& point) const
{
    return horizontalDistance(point, meeting) <= kMaxBranchSpan * m_settings.postRadius &&
           meeting.z >= m_settings.baseLength;
}

bool TreeBuilder::isReachable(const Point& trunk, const Point& point) const
{
    return blindReach(meetFunc(trunk, point), point);
}

// Measured along the slanting branch, so a run of 3 at 45 degrees counts as about 4.24.
double TreeBuilder::distanceToTrunk(const Point& trunk, const Point& point)
{
    return distance(point, meetFunc(trunk, point));
}

double TreeBuilder::scoreFunc(const Point& trunk, const Point& point, double best) const
{
    if (!isReachable(trunk, point))
        return 0;
    // Distances below a post radius count as one post radius, which also avoids dividing by zero
    // when the point already lies on the trunk's axis. A best distance of 1 and an actual one of 4
    // give 0.25.
    return std::max(m_settings.postRadius, best) /
           std::max(m_settings.postRadius, distanceToTrunk(trunk, point));
}

bool TreeBuilder::hasFreeWay(const Point& trunk, const Point& base) const
{
    return isReachable(trunk, base) &&
           !intersectMesh(base, meetFunc(trunk, base), m_settings.postRadius, false);
}

// Expects `a` to be no lower than `b`. With a = (4, 0, 10) and b = (0, 0, 8) they are 4 apart and
// 2 in height, which leaves 2 outside the cone. Half of that is the run from b, so the apex is (1,
// 0, 7), 3 below a and 1 below b.
Point TreeBuilder::apexBelow(const Point& a, const Point& b)
{
    const double outsideCone = horizontalDistance(a, b) - (a.z - b.z) * kOneBelow;
    if (outsideCone < 0)
        return b;
    const double run = 0.5 * outsideCone;
    return b + run * Normal(a.x - b.x, a.y - b.y, 0) - Vector(0, 0, kOneAbove * run);
}

bool TreeBuilder::intersectMesh(const Point& from, const Point& to, double radius,
                                bool withClearance) const
{
    const double margin = withClearance ? m_settings.clearance : 0;
    // A way without length has no axis to build a cylinder on and counts as free.
    return !equivalent(from, to) &&
           m_heightField.intersect(SkewedCylinder(ParamLine(from, to), radius + margin));
}

bool TreeBuilder::intersectMesh(Node from, const Point& to, double radius) const
{
    const Node above = onlyNodeAbove(from);
    // The base of a tip lies close to the surface that the tip touches, and placeTip may have
    // accepted it without clearance, so asking for clearance here could block every way from it.
    const bool isTipBase =
        above != lemon::INVALID && m_graph.type(above) == SupportNode::NodeType::Tip;
    return intersectMesh(m_graph.point(from), to, radius, !isTipBase);
}

bool TreeBuilder::tipMeshIntersect(const Point& tip, const Point& point) const
{
    // The ray is taken into the mesh's coordinates, where the hits and their normals are, so that
    // the direction below can be compared with them.
    const ParamLine line = ParamLine(point, tip) * m_inversePlacement;
    const std::vector<zoWFT::RayHit> hits = m_rayIntersector.intersectAll(line);
    return std::any_of(hits.begin(), hits.end(), [&](const zoWFT::RayHit& hit) {
        // Only surfaces through which the line leaves the model count. Where it ends on the tip's
        // own surface it runs against the normal, so that contact is no obstacle.
        return dot(hit.normal, line.direction) > 0;
    });
}

TreeBuilder::Node TreeBuilder::onlyNodeAbove(Node node) const
{
    // A node where branches merged has several arcs and gives INVALID too, so it is never taken
    // for the base of a tip.
    if (m_graph.inArcCount(node) != 1)
        return lemon::INVALID;
    return m_graph.edgeSrcNode(SupportStructureGraph::Digraph::InArcIt(m_graph.graph(), node));
}

// Edges run downward, from the old ends to the new node. That node is open in their place, so a
// later step has to lead it further down.
TreeBuilder::Node TreeBuilder::joinOpenNodes(Node a, Node b, const Point& point)
{
    const Node joined = m_graph.addNode(point, m_settings.postRadius);
    for (Node end : {a, b}) {
        m_graph.addEdge(end, joined);
        m_openNodes.erase(end);
    }
    m_openNodes.insert(joined);
    return joined;
}

} // namespace zoSLC
