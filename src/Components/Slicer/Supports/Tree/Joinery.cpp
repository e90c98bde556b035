// The trunks below their joints. A tall one is thickened and braced by fins for filament, and
// becomes a truss of three thin legs for resin.
#include "Slicer/Supports/Collision/Wedge.h"
#include "Slicer/Supports/Tree/TreeBuilder.h"

#include <algorithm>

namespace zoSLC {
namespace {

using namespace hyLinear;
using Graph = SupportStructureGraph;

// A trunk starts to thicken at one height, and is fully thick so much higher up.
constexpr double kThinUpTo = 4;     // base lengths
constexpr double kThickenOver = 12; // base lengths

constexpr int kLegs = 3; // of a truss, and of a wedge
constexpr double kLegAngle = 2 * kPi / kLegs;

constexpr double kWedgeHeight = 0.35;   // trunk heights
constexpr double kWedgeSlope = 3;       // height over spread
constexpr double kMinWedgeSpread = 1.5; // base radii
constexpr int kWedgeRotations = 12;

Point2 onCircle(const Point& centre, double radius, double angle)
{
    return {centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)};
}

double topOf(const TreeBuilder::Trunk& trunk)
{
    return trunk.joints.rbegin()->first;
}

} // namespace

class TreeBuilder::Truss {
public:
    Truss(TreeBuilder& builder, const Trunk& trunk) : m_builder(builder), m_trunk(trunk) {}

    void build();

private:
    struct Leg {
        Point top;
        Joints chain;
        std::vector<Node> levels; // from the bottom up
    };

    void raiseLegs();
    void brace();
    void moveOntoLeg(Node joint);
    void prune();
    void link(const Point2& site, const Joints& chain);
    void shortenBranch(Node joint);

    TreeBuilder& m_builder;
    const Trunk& m_trunk;
    Graph& m_graph = m_builder.m_graph;
    const Settings& m_settings = m_builder.m_settings;
    std::array<Leg, kLegs> m_legs;
    Joints m_onAxis; // joints that no leg can take
};

void TreeBuilder::Truss::build()
{
    raiseLegs();
    brace();
    for (const auto& [height, joint] : m_trunk.joints)
        moveOntoLeg(joint);
    prune();
    for (const Leg& leg : m_legs)
        link(Point2(leg.top), leg.chain);
    if (!m_onAxis.empty())
        link(Point2(m_trunk.position), m_onAxis);
    for (const auto& [height, joint] : m_trunk.joints)
        shortenBranch(joint);
}

// The first leg points away from the model's middle. Levels are as far apart as the legs, which
// gives the braces their 45 degrees.
void TreeBuilder::Truss::raiseLegs()
{
    const Vector outward = m_trunk.position - m_builder.m_range.mid();
    const double firstAngle = unitCircleRotation(outward, Vector::unitX, Vector::unitY, false);
    const double spread = m_settings.trunkRadius - m_settings.postRadius;
    const double height = topOf(m_trunk) - m_settings.baseLength;
    const double levels = std::abs(spread) > epsilonTol
                              ? std::trunc(height / (std::sqrt(3.0) * std::abs(spread)))
                              : 0;
    for (int i = 0; i < kLegs; ++i) {
        Leg& leg = m_legs[i];
        const Point2 site = onCircle(m_trunk.position, spread, firstAngle + i * kLegAngle);
        const auto addLevel = [&](double z) {
            leg.levels.push_back(m_graph.addNode(Point(site, z), m_settings.postRadius));
            leg.chain.emplace(z, leg.levels.back());
        };
        leg.top = Point(site, topOf(m_trunk));
        addLevel(m_settings.baseLength);
        m_graph.addTrussEdge(leg.levels[0],
                             m_graph.addGroundNode(Point(site, 0), m_settings.baseRadius));
        for (int level = 1; level <= levels; ++level)
            addLevel(level * (height / levels) + m_settings.baseLength);
    }
}

void TreeBuilder::Truss::brace()
{
    for (size_t level = 1; level < m_legs[0].levels.size(); ++level) {
        for (int i = 0; i < kLegs; ++i) {
            const Leg *upper = &m_legs[i], *lower = &m_legs[(i + 1) % kLegs];
            if (level % 2 == 1)
                std::swap(upper, lower);
            m_graph.addTrussEdge(upper->levels[level], lower->levels[level - 1]);
        }
    }
}

// The nearest leg that its branch can get to. Failing that, it stays where it is and stands on a
// post straight down the trunk's axis, which is clear of the model all the way down. Tying it to a
// leg instead would take that leg sideways, or even up, through the joint.
void TreeBuilder::Truss::moveOntoLeg(Node joint)
{
    const Node branch = m_builder.onlyNodeAbove(joint);
    const Point& from = m_graph.point(branch);
    std::multimap<double, Leg*> nearestFirst;
    for (Leg& leg : m_legs)
        nearestFirst.emplace(distance(Point2(from), Point2(leg.top)), &leg);

    for (const auto& [span, leg] : nearestFirst) {
        const Point meeting = meetFunc(leg->top, from);
        if (m_builder.blindReach(meeting, from) &&
            !m_builder.intersectMesh(branch, meeting, m_settings.postRadius)) {
            m_graph.nodeData(joint)->point = meeting;
            leg->chain.emplace(meeting.z, joint);
            return;
        }
    }
    m_onAxis.emplace(m_graph.point(joint).z, joint);
}

// Cuts each leg down to what carries something. A node takes its brace with it, which may free the
// top of another leg.
void TreeBuilder::Truss::prune()
{
    for (bool changed = true; std::exchange(changed, false);) {
        for (Leg& leg : m_legs) {
            if (!leg.chain.empty() && m_graph.inArcCount(leg.chain.rbegin()->second) == 0) {
                m_graph.eraseNode(leg.chain.rbegin()->second);
                leg.chain.erase(std::prev(leg.chain.end()));
                changed = true;
            }
        }
    }
}

void TreeBuilder::Truss::link(const Point2& site, const Joints& chain)
{
    const Node ground = m_graph.addGroundNode(Point(site, 0), m_settings.baseRadius);
    Node below = m_graph.addTrunkNode(Point(site, m_settings.baseLength), m_settings.postRadius);
    m_graph.addTrussEdge(below, ground);
    for (const auto& [height, node] : chain)
        m_graph.addTrussEdge(node, std::exchange(below, node));
}

// The joint has moved, so more of its branch may now be able to run straight to it.
void TreeBuilder::Truss::shortenBranch(Node joint)
{
    std::vector<Node> inSight;
    for (Node above = m_builder.onlyNodeAbove(joint);
         above != lemon::INVALID &&
         !m_builder.intersectMesh(above, m_graph.point(joint), m_settings.postRadius);
         above = m_builder.onlyNodeAbove(above))
        inSight.push_back(above);
    if (inSight.size() < 2)
        return;
    std::for_each(inSight.begin(), inSight.end() - 1, [&](Node node) { m_graph.eraseNode(node); });
    m_graph.addEdge(inSight.back(), joint);
}

void TreeBuilder::buildVerticalJoinery(Trunks& trunks)
{
    if (!m_settings.isDLP)
        buildWedges(trunks);
    for (const Trunk& trunk : trunks) {
        if (trunk.joints.empty())
            continue;
        const double excess = topOf(trunk) - kThinUpTo * m_settings.baseLength;
        const double tallness =
            excess > 0 ? std::min(1.0, excess / (kThickenOver * m_settings.baseLength)) : 0;
        if (m_settings.isDLP && tallness > 0)
            Truss(*this, trunk).build();
        else
            buildSingleTrunk(trunk, (1 - tallness) * m_settings.postRadius +
                                        tallness * m_settings.trunkRadius);
    }
}

void TreeBuilder::buildSingleTrunk(const Trunk& trunk, double radius)
{
    const Point2 site(trunk.position);
    const Node ground = m_graph.addGroundNode(Point(site, 0), m_settings.baseRadius);
    Node below = m_graph.addTrunkNode(Point(site, m_settings.baseLength), radius);
    m_graph.addEdge(below, ground);
    for (const auto& [height, joint] : trunk.joints) {
        m_graph.nodeData(joint)->radius = radius;
        m_graph.addEdge(joint, std::exchange(below, joint));
    }
}

void TreeBuilder::buildWedges(Trunks& trunks)
{
    for (Trunk& trunk : trunks) {
        if (trunk.joints.empty())
            continue;
        const Point top(Point2(trunk.position), kWedgeHeight * topOf(trunk));
        const double spread = top.z / kWedgeSlope;
        if (spread <= kMinWedgeSpread * m_settings.baseRadius)
            continue;
        const std::vector<Point> feet = freeWedgeFeet(top, spread);
        if (feet.empty())
            continue;

        const Node wedge = m_graph.addWedgeNode(top, m_settings.wedgeRadius);
        trunk.joints.emplace(top.z, wedge);
        for (const Point& foot : feet)
            m_graph.addEdge(wedge, m_graph.addGroundNode(foot, m_settings.wedgeRadius));
    }
}

// Of the first rotation in which the most fins are clear of the model.
std::vector<Point> TreeBuilder::freeWedgeFeet(const Point& top, double spread) const
{
    std::vector<Point> best;
    for (int rotation = 0; rotation < kWedgeRotations && best.size() < kLegs; ++rotation) {
        std::vector<Point> feet;
        for (int fin = 0; fin < kLegs; ++fin) {
            const double angle = rotation * (kLegAngle / kWedgeRotations) + fin * kLegAngle;
            const Point foot(onCircle(top, spread, angle), 0);
            if (!m_heightField.intersect(
                    Wedge(ParamLine(foot, top), m_settings.wedgeRadius + m_settings.clearance)))
                feet.push_back(foot);
        }
        if (feet.size() > best.size())
            best = std::move(feet);
    }
    return best;
}

} // namespace zoSLC
