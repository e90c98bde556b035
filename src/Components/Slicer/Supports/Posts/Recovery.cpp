#include "Slicer/Supports/Posts/Recovery.h"

#include "Keel/Thread/ThreadPool.h"
#include "Slicer/Supports/Posts/Growth.h"

#include <algorithm>
#include <functional>

namespace zoSLC {
namespace {

using namespace hyLinear;
using Graph = SupportStructureGraph;
using Node = Graph::Node;
using NodeType = Graph::NodeType;

constexpr int kSearchPasses = 3;
constexpr double kReachPerPass = 10; // post radii
constexpr double kWideningPerPass = toRadians(5);
constexpr double kWidestCone = toRadians(80);
constexpr double kRescueSteps[] = {2.0, 1.0, 0.5}; // post radii

class Recovery {
public:
    Recovery(const PostSite& site, PostGraph& posts)
        : m_site(site), m_controls(site.controls), m_posts(posts), m_graph(posts.graph())
    {}

    void run(const NodeSet& stuck, double highestTip)
    {
        NodeSet dangling;
        std::vector<std::pair<Node, NodePlus>> abortedTips;
        for (const NodePlus& end : stuck) {
            Node tip;
            if (m_graph.inArcCount(end.node) == 1 && m_graph.isNodeSourceTip(end.node, tip))
                abortedTips.emplace_back(tip, end);
            else
                dangling.insert(end);
        }
        if (!dangling.empty() && m_controls.supportOnModel)
            addObjectAnchors(m_site, highestTip, m_posts);
        for (auto& [tip, base] : abortedTips) {
            if (const std::optional<NodePlus> end = rescueTip(tip, base))
                dangling.insert(*end);
        }
        for (const NodePlus& end : connectDangling(dangling))
            deleteDanglingChain(end.node);
    }

    // A tip that its post does not carry stands on a rod of its own from its base: to a post that
    // stands, else to the plate, leaning as little as will reach it, else straight down onto the
    // model where posts may stand on it.
    void dropFootlessTips()
    {
        const std::vector<Node> footless = m_graph.uncarriedTips();
        for (Node tip : footless)
            cutOffBelow(tip);
        Graph::Digraph::NodeMap<bool> standing(m_graph.graph());
        m_graph.markNodesAboveFeet(standing);
        for (Node tip : footless) {
            const Point below = m_graph.point(tip) - m_controls.tipLength * m_site.up();
            if (below.z <= m_site.ground.origin.z || !m_site.isFree(below, below))
                continue;
            if (const auto carrier = findCarrier(below, [&](Node node) { return standing[node]; }))
                standOn(tip, below, *carrier);
            else if (const std::optional<Point> onPlate = m_site.pathToGround(below))
                standOn(tip, below,
                        m_posts.addNode(*onPlate, m_controls.baseRadius, NodeType::Ground));
            else if (m_controls.supportOnModel)
                standOnModel(tip, below);
        }
    }

private:
    // May move the base, also when it fails. Returns the end that still has to find its way down:
    // the base, or the step below it.
    std::optional<NodePlus> rescueTip(Node tip, NodePlus& base)
    {
        if (const auto adjusted = m_site.adjustTipBase(m_graph.point(tip), base.point))
            m_posts.move(base, *adjusted);

        std::vector<ClusterCandidate> candidates;
        const double reach = kReachPerPass * m_controls.postRadius;
        for (const NodePlus& other : m_posts.nodesIn({base.point, m_site.maxTilt(), reach})) {
            if (other.node != base.node)
                candidates.push_back(ClusterCandidate::direct(base, other));
        }
        if (const auto choice = chooseBestCandidate(m_site, base, std::move(candidates))) {
            m_posts.addChain(base, choice->partner);
            return std::nullopt;
        }
        for (double step : kRescueSteps) {
            if (const auto next = stepDown(m_site, base, step * m_controls.postRadius, m_posts))
                return next;
        }
        return base;
    }

    // The first node that a free rod reaches, in cones that widen from pass to pass.
    std::optional<NodePlus> findCarrier(
        const Point& from,
        const std::function<bool(Node)>& accepts = [](Node) { return true; }) const
    {
        // Every rod would start in the model: spare the search among thousands of anchors.
        if (!m_site.isFree(from, from))
            return std::nullopt;
        for (int pass = 1; pass <= kSearchPasses; ++pass) {
            const DownwardCone cone{
                from, std::min(m_controls.supportAngle + pass * kWideningPerPass, kWidestCone),
                pass * kReachPerPass * m_controls.postRadius};
            for (const NodePlus& other : m_posts.nodesIn(cone)) {
                if (!m_graph.isFoot(other.node) && accepts(other.node) &&
                    m_site.isFree(from, other.point))
                    return other;
            }
        }
        return std::nullopt;
    }

    // Returns the ends that found neither a carrier nor the plate.
    std::vector<NodePlus> connectDangling(const NodeSet& dangling)
    {
        // The searches see nodes and not arcs, so one end's result does not change another's.
        const std::vector<NodePlus> ends(dangling.begin(), dangling.end());
        std::vector<std::optional<NodePlus>> carriers(ends.size());
        hyUtil::ThreadPool::get().forEach(
            ends.size(), [&](size_t i) { carriers[i] = findCarrier(ends[i].point); });

        std::vector<NodePlus> lost;
        for (size_t i = 0; i < ends.size(); ++i) {
            if (const auto lower = carriers[i] ? carriers[i] : addFootBelow(ends[i]))
                m_posts.addArc(ends[i], *lower);
            else
                lost.push_back(ends[i]);
        }
        return lost;
    }

    std::optional<NodePlus> addFootBelow(const NodePlus& end)
    {
        const std::optional<Point> onPlate = m_site.pathToGround(end.point);
        if (!onPlate)
            return std::nullopt;
        return m_posts.addNode(*onPlate, m_controls.baseRadius, NodeType::Ground);
    }

    void standOn(Node tip, const Point& base, const NodePlus& carrier)
    {
        const NodePlus end = m_posts.addNode(base, m_controls.postRadius, NodeType::Open);
        m_graph.addEdge(tip, end.node);
        m_posts.addArc(end, carrier);
    }

    // With a tip of its own where the model lies farther down than a tip is long.
    void standOnModel(Node tip, const Point& base)
    {
        const std::optional<Point> onModel = m_site.model.firstHit(Line(base, -m_site.up()));
        if (!onModel)
            return;
        const Point ankle = *onModel + m_controls.tipLength * m_site.up();
        const bool isFar = ankle.z < base.z;
        if (isFar && !m_site.isFree(base, ankle))
            return;
        const NodePlus foot = m_posts.addNode(*onModel, m_controls.tipRadius, NodeType::Object);
        if (!isFar)
            return standOn(tip, base, foot);
        const NodePlus upper = m_posts.addNode(ankle, m_controls.postRadius, NodeType::Open);
        standOn(tip, base, upper);
        m_posts.addArc(upper, foot);
    }

    // Erases the arcs below the tip, which reach no foot. The nodes stay.
    void cutOffBelow(Node tip)
    {
        std::vector<Graph::Arc> leaving;
        for (std::vector<Node> stack{tip}; !stack.empty();) {
            const Node node = stack.back();
            stack.pop_back();
            m_graph.outEdges(node, leaving);
            for (Graph::Arc arc : leaving) {
                stack.push_back(m_graph.edgeTargetNode(arc));
                m_graph.eraseArc(arc);
            }
        }
    }

    // Takes a post apart from its dead end upward, until a node finds a carrier. The tips stay.
    void deleteDanglingChain(Node end)
    {
        std::vector<Graph::Arc> entering;
        for (std::vector<Node> stack{end}; !stack.empty();) {
            const Node node = stack.back();
            stack.pop_back();
            if (const auto carrier = findCarrier(m_graph.point(node))) {
                m_graph.addEdge(node, carrier->node);
                continue;
            }
            m_graph.inEdges(node, entering);
            for (Graph::Arc arc : entering) {
                if (m_graph.hasInArcs(m_graph.edgeSrcNode(arc)))
                    stack.push_back(m_graph.edgeSrcNode(arc));
            }
            m_graph.eraseNode(node);
        }
    }

    const PostSite& m_site;
    const SupportStructureControls& m_controls;
    PostGraph& m_posts;
    Graph& m_graph;
};

} // namespace

void recoverPosts(const PostSite& site, const NodeSet& stuck, double highestTip, PostGraph& posts)
{
    Recovery recovery(site, posts);
    recovery.run(stuck, highestTip);
    recovery.dropFootlessTips();
}

} // namespace zoSLC
