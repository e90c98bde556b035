/*
 * Replaces the crooked lower end of a post by a simpler way down. For each foot, the nodes up to
 * the next junction are collected, new descents are tried in order of preference, and the first
 * that fits is built in place of the old nodes. Positions are compared in world coordinates, while
 * the graph and the ray search use mesh coordinates, so points are converted on the way in and
 * out.
 */
#include "Slicer/Supports/Posts/AdjustGraph.h"

#include "Slicer/Supports/Collision/SkewedCylinder.h"
#include "Weft/IntersectWithRay.h"

#include <algorithm>

namespace zoSLC {
namespace {

using namespace hyLinear;
using Graph = SupportStructureGraph;
using Node = Graph::Node;
using NodeType = Graph::NodeType;

// A new way down from a junction, in world coordinates.
struct Descent {
    std::vector<Point> bends;
    Point foot;
    NodeType footType;
};

class Refitter {
public:
    Refitter(Graph& graph, const SupportStructureControls& controls, const zoWFT::Mesh& mesh,
             const zoWFT::Partition& partition, const AffineMatrix& transform, const ZField& field)
        : m_graph(graph), m_controls(controls), m_field(field), m_rays(&mesh, partition),
          m_transform(transform), m_inverse(transform.inverse())
    {}

    void refit(Node foot)
    {
        std::vector<Node> strand = strandAbove(foot);
        // Two nodes are a foot and its junction, with nothing in between to take out.
        if (strand.size() < 3 || isVertical(strand))
            return;
        const Node junction = strand.back();
        // The junction is not erased: the posts above end in it, and the new nodes are hung from
        // it.
        strand.pop_back();

        const Point top = world(junction);
        // The descent is settled before anything is erased, since the dogleg reads the old foot's
        // position and a failure has to leave the strand as it was.
        std::optional<Descent> descent = verticalPost(top);
        if (!descent)
            descent =
                m_graph.type(foot) == NodeType::Object ? dropOntoModel(top) : dogleg(top, foot);
        if (!descent)
            return;
        for (Node node : strand)
            m_graph.eraseNode(node);
        add(junction, *descent);
    }

private:
    Point world(Node node) const { return m_graph.point(node) * m_transform; }
    Point topOfBase(const Point& foot) const
    {
        return foot + m_controls.baseLength * Vector::unitZ;
    }

    bool isFree(const Point& a, const Point& b, double radius) const
    {
        return !m_field.intersect(SkewedCylinder(ParamLine(a, b), radius));
    }

    bool canStandOn(const Point& top, const Point& foot) const
    {
        return isFree(top, foot, m_controls.postRadius) &&
               isFree(topOfBase(foot), foot, m_controls.baseRadius);
    }

    // A horizontal strut is no way down, so it does not count toward a fork.
    bool isFork(Node node) const
    {
        int posts = 0;
        for (Graph::Digraph::OutArcIt arc(m_graph.graph(), node); arc != lemon::INVALID; ++arc)
            posts += m_graph.type(arc) != Graph::EdgeType::HStrut;
        return posts >= 2;
    }

    // From the foot up to the first junction or fork, or to the node under the tip.
    std::vector<Node> strandAbove(Node foot) const
    {
        std::vector<Node> strand{foot};
        // A node joins the strand before its own arcs are looked at, so the junction is included.
        // If two posts meet in C, and B and A follow below it, the strand is foot, A, B, C.
        while (m_graph.inArcCount(strand.back()) == 1 && !isFork(strand.back())) {
            const Node above =
                m_graph.edgeSrcNode(Graph::Digraph::InArcIt(m_graph.graph(), strand.back()));
            if (m_graph.type(above) == NodeType::Tip)
                break;
            strand.push_back(above);
        }
        return strand;
    }

    bool isVertical(const std::vector<Node>& strand) const
    {
        const Point foot = world(strand.front());
        return std::all_of(strand.begin(), strand.end(), [&](Node node) {
            const Vector offset = world(node) - foot;
            return std::abs(offset.x) < epsilonTol && std::abs(offset.y) < epsilonTol;
        });
    }

    std::optional<Descent> verticalPost(const Point& top) const
    {
        const Point foot(top.x, top.y, 0);
        if (!canStandOn(top, foot))
            return std::nullopt;
        // A junction no higher than the top of the base leaves no room for a bend. With a base
        // length of 2, a junction at 5 gets a bend at 2, while one at 1.5 goes straight to its
        // foot.
        if (top.z <= m_controls.baseLength)
            return Descent{{}, foot, NodeType::Ground};
        return Descent{{topOfBase(foot)}, foot, NodeType::Ground};
    }

    std::optional<Descent> dropOntoModel(const Point& top) const
    {
        const auto hit = m_rays.intersect(Line(top, -Normal::unitZ) * m_inverse);
        if (!hit)
            return std::nullopt;
        const Point foot = hit->point * m_transform;
        const Point tipBase = foot + m_controls.tipLength * Vector::unitZ;
        // The parameter is 0 at the foot and 1 at the upper end of the tip, so the junction must
        // be above a whole tip. With a tip length of 2 and a hit at height 10, a junction at 11
        // gives 0.5 and is turned down.
        if (projectParam(top, ParamLine(foot, tipBase)) <= 1)
            return std::nullopt;
        return Descent{{tipBase}, foot, NodeType::Object};
    }

    // At 45 degrees to above the old foot, then straight down.
    std::optional<Descent> dogleg(const Point& top, Node oldFoot) const
    {
        const Point foot = world(oldFoot);
        // The rod sinks as far as it goes sideways. From (0, 0, 10) to a foot at (3, 4, 0) it is 5
        // sideways, which puts the knee at (3, 4, 5).
        const Point knee(foot.x, foot.y, top.z - distance(Point2(top), Point2(foot)));
        if (topOfBase(foot).z >= knee.z || !isFree(top, knee, m_controls.postRadius) ||
            !canStandOn(knee, foot))
            return std::nullopt;
        return Descent{{knee, topOfBase(foot)}, foot, NodeType::Ground};
    }

    void add(Node upper, const Descent& descent)
    {
        // Hangs each node under the one before, so the arcs point down, as strandAbove needs them
        // to.
        const auto extend = [&](const Point& point, double radius, NodeType type) {
            const Node lower = m_graph.addNode(point * m_inverse, radius, type);
            m_graph.addEdge(upper, lower);
            upper = lower;
        };
        for (const Point& bend : descent.bends)
            extend(bend, m_controls.postRadius, NodeType::Open);
        const bool onPlate = descent.footType == NodeType::Ground;
        extend(descent.foot, onPlate ? m_controls.baseRadius : m_controls.tipRadius,
               descent.footType);
    }

    Graph& m_graph;
    const SupportStructureControls& m_controls;
    const ZField& m_field;
    zoWFT::IntersectWithRay m_rays;
    AffineMatrix m_transform;
    AffineMatrix m_inverse;
};

} // namespace

void adjustGraph(Graph& graph, const SupportStructureControls& controls, const zoWFT::Mesh& mesh,
                 const zoWFT::Partition& partition, const AffineMatrix& transform,
                 const ZField& field)
{
    // The feet are listed before the first refit, because refits erase nodes and add feet; the new
    // ones are not visited. Sorting by node gives a fixed order within each type.
    std::vector<Node> feet;
    for (NodeType type : {NodeType::Ground, NodeType::Object}) {
        std::vector<Node> nodes = graph.nodesOfType(type);
        std::sort(nodes.begin(), nodes.end());
        feet.insert(feet.end(), nodes.begin(), nodes.end());
    }
    Refitter refitter(graph, controls, mesh, partition, transform, field);
    for (Node foot : feet)
        refitter.refit(foot);
}

} // namespace zoSLC
