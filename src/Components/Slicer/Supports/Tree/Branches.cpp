// The branches. The highest open end merges with a neighbour, takes a step towards its trunk or
// joins it, until none is left; runs of steps are then pulled straight.
#include "Keel/Linear/Queries.h"
#include "Slicer/Supports/Tree/TreeBuilder.h"

#include <algorithm>

namespace zoSLC {
namespace {

using namespace hyLinear;
using Graph = SupportStructureGraph;

constexpr double kMinStep = 2; // post radii; up to one more is drawn at random
// What it costs to head for a trunk: a fixed part, in post radii, and a part for the length.
constexpr double kFixedCost = 10;
constexpr double kCostPerLength = 1.2;
// A merge point that is this far from its trunk moves a little closer. Both are in trunk radii.
constexpr double kNudgeBeyond = 1.25;
constexpr double kNudge = 0.25;
// The least z of a twig's direction, as a share of the branch angle.
constexpr double kMinTwigRise = 0.9;

} // namespace

// Serves one createGraph call. Each round of growBranches merges the highest open node, moves it
// on or closes it, and the headings and trunk loads must follow each of these changes. Nodes that
// find no trunk wait in m_unattached for groundUnattached, which therefore runs second.
class TreeBuilder::Branching {
public:
    Branching(TreeBuilder& builder, const std::function<void(Node, Trunk&)>& connect);

    void growBranches();
    void groundUnattached();

private:
    struct Heading {
        int trunk = kNoTrunk;
        int weight = 0; // the tips that have merged into the node since its last step
    };
    struct Merge {
        int trunk;
        Point point;
    };

    Heading& headingOf(Node node);
    void headFor(Node node, int trunk);
    const Point& trunkAt(int trunk) const { return m_builder.m_trunks[trunk].position; }

    bool mergeWithNeighbour(Node node);
    std::optional<Merge> findMerge(Node node, Node other);
    std::optional<Merge> planMerge(Node node, Node other, int trunk) const;
    bool isFree(const Merge& merge, Node node, Node other) const;
    void joinNodes(Node node, Node other, const Merge& merge);
    void advance(Node node);
    void close(Node node, int trunk);
    int chooseTrunk(Node from, int current) const;

    TreeBuilder& m_builder;
    const std::function<void(Node, Trunk&)>& m_connect;
    Graph& m_graph = m_builder.m_graph;
    OpenNodes& m_open = m_builder.m_openNodes;
    const double m_postRadius = m_builder.m_settings.postRadius;

    std::vector<Heading> m_headings; // by node identifier
    std::vector<int>
        m_loads; // by trunk: the nodes that head for it, and those that did to the last
    std::vector<Node> m_unattached;
};

TreeBuilder::Branching::Branching(TreeBuilder& builder,
                                  const std::function<void(Node, Trunk&)>& connect)
    : m_builder(builder), m_connect(connect), m_loads(builder.m_trunks.size())
{
    // Open nodes that are missing from this map start with kNoTrunk and weight 0, and look for a
    // trunk when advance reaches them.
    for (const auto& [node, trunk] : builder.m_nodeTrunk) {
        headFor(node, trunk);
        headingOf(node).weight = 1;
    }
}

TreeBuilder::Branching::Heading& TreeBuilder::Branching::headingOf(Node node)
{
    // Nodes added since the last call get an empty heading here. Growing the vector can move its
    // contents, so a reference from one call must not be kept across another.
    m_headings.resize(m_graph.graph().maxNodeId() + 1);
    return m_headings[m_graph.nodeIdentifier(node)];
}

void TreeBuilder::Branching::headFor(Node node, int trunk)
{
    if (const int former = std::exchange(headingOf(node).trunk, trunk); former != kNoTrunk)
        --m_loads[former];
    if (trunk != kNoTrunk)
        ++m_loads[trunk];
}

void TreeBuilder::Branching::growBranches()
{
    while (!m_open.empty()) {
        const Node node = m_open.highest();
        // The last open node has no partner left, so it is closed from where it stands, without
        // further steps.
        if (m_open.size() == 1)
            close(node, headingOf(node).trunk);
        else if (!mergeWithNeighbour(node))
            advance(node);
    }
}

bool TreeBuilder::Branching::mergeWithNeighbour(Node node)
{
    if (headingOf(node).trunk == kNoTrunk)
        return false;
    for (Node other : m_open.neighboursOf(node)) {
        if (const auto merge = findMerge(node, other)) {
            joinNodes(node, other, *merge);
            return true;
        }
    }
    return false;
}

// Nodes that head for different trunks must be able to merge towards either, and the heavier one
// decides.
std::optional<TreeBuilder::Branching::Merge> TreeBuilder::Branching::findMerge(Node node,
                                                                               Node other)
{
    // Copies, because the second call may resize the vector.
    const Heading own = headingOf(node), theirs = headingOf(other);
    if (theirs.trunk == kNoTrunk)
        return std::nullopt;
    const auto ownWay = planMerge(node, other, own.trunk);
    if (!ownWay)
        return std::nullopt;
    if (own.trunk == theirs.trunk)
        return isFree(*ownWay, node, other) ? ownWay : std::nullopt;

    const auto theirWay = planMerge(node, other, theirs.trunk);
    if (!theirWay)
        return std::nullopt;
    // The merge pays if it brings the other node closer to its trunk, or if node's way leaves no
    // more to go than the other's. With the other 10 from its trunk and 8 left after the merge, 8
    // < 10 is enough; with 12 left, node's way must leave 12 or less.
    const double theirRest = distanceToTrunk(trunkAt(theirs.trunk), theirWay->point);
    const bool pays = theirRest < distanceToTrunk(trunkAt(theirs.trunk), m_graph.point(other)) ||
                      distanceToTrunk(trunkAt(own.trunk), ownWay->point) <= theirRest;
    if (!pays || !isFree(*ownWay, node, other) || !isFree(*theirWay, node, other))
        return std::nullopt;
    // A tie goes to node, which is the highest open one.
    return own.weight >= theirs.weight ? ownWay : theirWay;
}

std::optional<TreeBuilder::Branching::Merge>
TreeBuilder::Branching::planMerge(Node node, Node other, int trunk) const
{
    // mergeTwigs can write the point and still return false, so the point counts only together
    // with its result.
    Point point;
    if (m_builder.mergeTwigs(trunkAt(trunk), m_graph.point(node), m_graph.point(other), point) &&
        m_builder.isReachable(trunkAt(trunk), point))
        return Merge{trunk, point};
    return std::nullopt;
}

bool TreeBuilder::Branching::isFree(const Merge& merge, Node node, Node other) const
{
    return !m_builder.intersectMesh(node, merge.point, m_postRadius) &&
           !m_builder.intersectMesh(other, merge.point, m_postRadius) &&
           !m_builder.intersectMesh(merge.point, meetFunc(trunkAt(merge.trunk), merge.point),
                                    m_postRadius, true);
}

void TreeBuilder::Branching::joinNodes(Node node, Node other, const Merge& merge)
{
    const int weight = headingOf(node).weight + headingOf(other).weight;
    const Node joined = m_builder.joinOpenNodes(node, other, merge.point);
    headingOf(joined).weight = weight;
    // Both old nodes leave the counts before the joined one enters: a trunk with load 5 that both
    // headed for ends at 4. The choice below uses these loads, but looks from where node stands.
    // If it yields kNoTrunk, merge.trunk stays in force, so the joined node has a trunk either
    // way.
    headFor(node, kNoTrunk);
    headFor(other, kNoTrunk);
    headFor(joined, merge.trunk);
    if (const int better = chooseTrunk(node, merge.trunk); better != kNoTrunk)
        headFor(joined, better);
}

void TreeBuilder::Branching::advance(Node node)
{
    const int trunk = chooseTrunk(node, headingOf(node).trunk);
    if (trunk == kNoTrunk)
        return close(node, trunk);
    headFor(node, trunk);

    const Point point = m_graph.point(node);
    const Vector rest = meetFunc(trunkAt(trunk), point) - point;
    const double step = m_postRadius * (kMinStep + m_builder.random());
    // A step that would come within a trunk radius of the meeting point becomes the final
    // connection. With trunk radius 3 and a step of 2.5, a rest of 5 closes the node (2.5 >= 2)
    // and a rest of 6 does not (2.5 < 3). A node already at the meeting point closes too, so
    // Normal is not taken of a zero vector.
    if (step >= rest.length() - std::max(0.0, m_builder.m_settings.trunkRadius))
        return close(node, trunk);

    const Node next = m_graph.addNode(point + step * Normal(rest), m_postRadius);
    m_graph.addEdge(node, next);
    m_open.erase(node);
    m_open.insert(next);
    headFor(node, kNoTrunk);
    headFor(next, trunk);
}

void TreeBuilder::Branching::close(Node node, int trunk)
{
    // The heading is left in place, so a branch that has joined its trunk still adds to the load
    // that draws later nodes there.
    m_open.erase(node);
    if (trunk == kNoTrunk)
        m_unattached.push_back(node);
    else
        m_connect(node, m_builder.m_trunks[trunk]);
}

// A node changes only to a trunk that is both cheaper and busier.
int TreeBuilder::Branching::chooseTrunk(Node from, int current) const
{
    const Point& point = m_graph.point(from);
    const auto costOf = [&](int trunk) {
        if (!m_builder.isReachable(trunkAt(trunk), point))
            return HUGE_VAL;
        return kFixedCost * m_postRadius + kCostPerLength * distanceToTrunk(trunkAt(trunk), point);
    };
    // Staying needs a meeting point above z = 0. Without it the search starts from load 0, and a
    // trunk that nobody heads for is still passed over.
    const bool canStay = current != kNoTrunk && meetFunc(trunkAt(current), point).z > 0;
    int best = canStay ? current : kNoTrunk;
    double bestCost = canStay ? costOf(current) : HUGE_VAL;
    int bestLoad = canStay ? m_loads[current] : 0;

    for (int trunk = 0; trunk < int(m_loads.size()); ++trunk) {
        // Both limits tighten with each find. At post radius 1, a current trunk with load 2 at
        // distance 20 costs 10 + 24 = 34, and one with load 3 at distance 15 wins with 28. A later
        // one with load 3 at distance 12 costs 24.4 but is not busier, so it loses. An unreachable
        // trunk costs HUGE_VAL and fails the strict comparison.
        if (m_loads[trunk] > bestLoad && costOf(trunk) < bestCost &&
            !m_builder.intersectMesh(from, meetFunc(trunkAt(trunk), point), m_postRadius)) {
            best = trunk;
            bestCost = costOf(trunk);
            bestLoad = m_loads[trunk];
        }
    }
    return best;
}

// Those whose way down is blocked are opened again, to land on the model.
void TreeBuilder::Branching::groundUnattached()
{
    const Settings& settings = m_builder.m_settings;
    for (Node node : m_unattached) {
        const Point2 site(m_graph.point(node));
        const Point footTop(site, settings.baseLength), ground(site, 0);
        if (m_builder.intersectMesh(node, footTop, m_postRadius) ||
            m_builder.intersectMesh(footTop, ground, settings.baseRadius, true)) {
            // growBranches has emptied the open set, so it now fills with just the blocked nodes.
            m_open.insert(node);
            continue;
        }
        const Node foot = m_graph.addNode(footTop, m_postRadius);
        m_graph.addEdge(node, foot);
        m_graph.addEdge(foot, m_graph.addGroundNode(ground, settings.baseRadius));
    }
}

void TreeBuilder::seedOpenNodes(const Tips& tips)
{
    std::vector<int> trunkOfTip(tips.size(), kNoTrunk);
    for (size_t trunk = 0; trunk < m_trunks.size(); ++trunk) {
        for (int tip : m_trunks[trunk].tips)
            trunkOfTip[tip] = int(trunk);
    }
    for (size_t i = 0; i < tips.size(); ++i) {
        // A base equal to its tip leaves no twig to build, so nothing is opened for it.
        if (tips[i].base == tips[i].position)
            continue;
        const Node tip = m_graph.addTipNode(tips[i].position, m_settings.tipRadius);
        const Node base = m_graph.addNode(tips[i].base, m_settings.postRadius);
        m_graph.addEdge(tip, base);
        m_openNodes.insert(base);
        if (trunkOfTip[i] != kNoTrunk)
            m_nodeTrunk[base] = trunkOfTip[i];
    }
}

void TreeBuilder::createGraph(const Bases& bases,
                              const std::function<void(const Trunk&, OpenNodes&)>& onTrunk,
                              const std::function<void(Node, Trunk&)>& connect)
{
    for (Trunk& trunk : m_trunks) {
        std::stable_sort(trunk.tips.begin(), trunk.tips.end(),
                         [&](int a, int b) { return bases[a].z > bases[b].z; });
        onTrunk(trunk, m_openNodes);
    }
    // Made after the onTrunk calls, since the constructor reads m_nodeTrunk once and would miss a
    // later entry.
    Branching branching(*this, connect);
    branching.growBranches();
    branching.groundUnattached();
}

void TreeBuilder::connectToTrunk(Node node, Trunk& trunk)
{
    const Point meeting = meetFunc(trunk.position, m_graph.point(node));
    const Node joint = m_graph.addTrunkNode(meeting, m_settings.postRadius);
    m_graph.addEdge(node, joint);
    // Keyed by height, because the trunk is later built through its joints from the bottom up.
    trunk.joints.emplace(meeting.z, joint);
}

bool TreeBuilder::mergeTwigs(const Point& trunk, const Point& a, const Point& b,
                             Point& merged) const
{
    const Point apex = apexBelow(a, b);
    // Here a can run down to b itself. That is done if b is nearer to the trunk than a, and a
    // nearer to b than to the trunk: with a 10 away and b 6, a gap of 7 merges (100 > 36 and 100 >
    // 49), a gap of 12 does not.
    if (apex == b) {
        merged = b;
        const double aToTrunk2 = distance2(a, meetFunc(trunk, a));
        return aToTrunk2 > distance2(b, meetFunc(trunk, b)) && aToTrunk2 > distance2(a, b);
    }
    const Point meeting = meetFunc(trunk, apex);
    if (!blindReach(meeting, apex))
        return false;

    // Slide down towards the trunk until neither twig would have to lead away from it.
    const Line way(apex, meeting);
    // Horizontal, so the planes through a and b are upright. With a 6 out from the trunk, b 4 and
    // the apex 5, the crossing beside b is nearer to the meeting point and is taken.
    const Normal inward(meeting.x - apex.x, meeting.y - apex.y, 0);
    const auto besideA = intersect(way, Plane(a, inward));
    const auto besideB = intersect(way, Plane(b, inward));
    if (!besideA || !besideB)
        return false;
    merged = distance(*besideB, meeting) < distance(*besideA, meeting) ? *besideB : *besideA;

    const double rest = distance(merged, meeting);
    // The nudge leaves at least one trunk radius to go. At trunk radius 4, a rest of 8 exceeds 5,
    // so the point moves by 1; rest keeps the 8 for the test below.
    if (rest > kNudgeBeyond * m_settings.trunkRadius)
        merged += Normal(meeting - merged) * (kNudge * m_settings.trunkRadius);
    // A twig may not rise by more than the way that was left to the trunk, nor lie too flat.
    const auto isSoundTwig = [&](const Point& top) {
        return top.z - merged.z <= rest && Normal(top - merged).z >= kMinTwigRise * kBranchAngle;
    };
    return isSoundTwig(a) && isSoundTwig(b);
}

void TreeBuilder::straightenBranches()
{
    for (const Trunk& trunk : m_trunks) {
        for (const auto& [height, joint] : trunk.joints) {
            std::vector<Graph::Arc> steps;
            Node top = joint;
            for (Node above = onlyNodeAbove(top);
                 above != lemon::INVALID && !intersectMesh(m_graph.point(above), m_graph.point(top),
                                                           m_settings.postRadius, true);
                 above = onlyNodeAbove(top)) {
                // Has to be read before top moves up. The node has a single one above it, so its
                // first incoming arc is the step.
                steps.push_back(Graph::Digraph::InArcIt(m_graph.graph(), top));
                top = above;
            }
            if (top != joint)
                m_graph.addEdge(top, joint);
            for (Graph::Arc step : steps)
                m_graph.eraseArc(step);
        }
    }
}

} // namespace zoSLC
