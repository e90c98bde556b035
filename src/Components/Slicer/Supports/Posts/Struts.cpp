/*
 * Finds level braces for posts in three steps: start points are planned along each path from a tip
 * to its foot, an end is then searched for every start in parallel, and last the struts are added
 * to the graph. The first two steps only read the graph. Rod positions are copied before the first
 * strut goes in, so the nodes added later do not affect the search.
 */
#include "Slicer/Supports/Posts/Struts.h"

#include "Keel/Thread/ThreadPool.h"
#include "Slicer/Supports/Collision/CapsuledBox.h"

#include <algorithm>

namespace zoSLC {
namespace {

using namespace hyLinear;
using Graph = SupportStructureGraph;

constexpr double kShortestStrut = 2.5; // post radii
constexpr double kLongestStrut = 250;  // cm
constexpr double kStrutHeight = 0.05;  // cm

struct Strut {
    Point start;
    Graph::Node startNode; // invalid when the strut starts in the middle of an arc
    std::optional<Point> end;
};

class StrutEnds {
public:
    // Struts are level, so the graph gains no rods to end on while they are added.
    StrutEnds(const Graph& graph, const SupportStructureControls& controls, const ZField& field)
        : m_controls(controls), m_field(field)
    {
        for (Graph::Digraph::ArcIt arc(graph.graph()); arc != lemon::INVALID; ++arc) {
            if (!graph.isBaseStub(arc) && !graph.isTipStub(arc))
                m_rods.emplace_back(graph.edgeSrcData(arc)->point,
                                    graph.edgeTargetData(arc)->point);
        }
    }

    std::optional<Point> nearestFrom(const Point& start) const
    {
        // The box is widened by the clearance, so a strut that passes the test keeps that gap at
        // its sides.
        const double halfWidth = m_controls.postRadius + m_controls.clearance;
        for (const Point& end : crossingsAround(start)) {
            if (!m_field.intersect(CapsuledBox(ParamLine(start, end), halfWidth, kStrutHeight)))
                return end;
        }
        return std::nullopt;
    }

private:
    // Where rods pass through the point's height, the nearest first.
    std::vector<Point> crossingsAround(const Point& start) const
    {
        const Range1d lengths(kShortestStrut * m_controls.postRadius, kLongestStrut);
        std::vector<Point> crossings;
        for (const auto& [upper, lower] : m_rods) {
            // Strict on both sides, which leaves out level rods, so the division below is not by
            // zero, and also rods that merely begin or end at this height, such as those that meet
            // in the start node.
            if (!(upper.z > start.z && start.z > lower.z))
                continue;
            // With the ends at 10 and 6 and the start at 9, this is (10 - 9) / 4 = 0.25 of the way
            // down. The height is then set exactly, so rounding cannot tilt the strut.
            Point crossing = lerp(upper, lower, (upper.z - start.z) / (upper.z - lower.z));
            crossing.z = start.z;
            if (lengths.contains(distance(crossing, start)))
                crossings.push_back(crossing);
        }
        std::stable_sort(crossings.begin(), crossings.end(), [&](const Point& a, const Point& b) {
            return distance2(a, start) < distance2(b, start);
        });
        return crossings;
    }

    const SupportStructureControls& m_controls;
    const ZField& m_field;
    std::vector<std::pair<Point, Point>> m_rods; // upper and lower end
};

// `chain` runs down from a tip.
void planStrutsAlong(const Graph& graph, const std::vector<Graph::Arc>& chain, double spacing,
                     std::vector<Strut>& struts)
{
    // The chain needs at least one arc. The base is handled before the spacing check, so short
    // posts on the plate are braced there too.
    const Graph::Node foot = graph.edgeTargetNode(chain.back());
    if (graph.type(foot) == Graph::NodeType::Ground) {
        Point middle;
        graph.edgeMidpoint(chain.back(), middle);
        struts.push_back({middle, lemon::INVALID, {}});
    }
    if (std::abs(graph.edgeSrcData(chain.front())->point.z - graph.point(foot).z) < spacing)
        return;

    double climbed = 0;
    for (auto arc = chain.rbegin(); arc != chain.rend(); ++arc) {
        const Graph::Node upper = graph.edgeSrcNode(*arc);
        // The arc that leads up to `upper` is not yet counted here. With arcs 1 high and a spacing
        // of 2, struts start 3, 5 and 7 above the foot.
        if (climbed >= spacing) {
            struts.push_back({graph.point(upper), upper, {}});
            climbed = 0;
        }
        climbed += std::abs(graph.point(upper).z - graph.edgeTargetData(*arc)->point.z);
    }
}

} // namespace

void generateHorizontalStruts(Graph& graph, const SupportStructureControls& controls,
                              const ZField& field)
{
    if (controls.strutSpacing <= 0)
        return;

    std::vector<std::vector<Graph::Arc>> chains;
    extractPathsFromTipNodes(graph, chains);
    std::vector<Strut> struts;
    for (const std::vector<Graph::Arc>& chain : chains)
        planStrutsAlong(graph, chain, controls.strutSpacing, struts);

    const StrutEnds ends(graph, controls, field);
    hyUtil::ThreadPool::get().forEach(
        struts.size(), [&](size_t i) { struts[i].end = ends.nearestFrom(struts[i].start); });

    for (auto& [start, startNode, end] : struts) {
        if (!end)
            continue;
        // Made only once an end is known, so a strut that finds none leaves no stray node.
        if (startNode == lemon::INVALID)
            startNode = graph.addNode(start, controls.postRadius);
        graph.addHStrutEdge(startNode, graph.addNode(*end, controls.postRadius));
    }
}

} // namespace zoSLC
