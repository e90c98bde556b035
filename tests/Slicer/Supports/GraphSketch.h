// Support graphs that tests spell out by hand, and their arcs as text.
#pragma once

#include "Keel/Linear/AffineMatrix.h"
#include "Keel/String.h"
#include "Slicer/Supports/Model/SupportStructureGraph.h"

#include <algorithm>
#include <map>

namespace sketch {

using Graph = zoSLC::SupportStructureGraph;
using Lines = std::multiset<std::string>;

// Nodes are named by letters: T and U are tips, G and H on the ground, O on the model.
struct Sketch {
    // `arcs` is like "Ta aG". Nodes without a point are at the origin.
    explicit Sketch(const std::string& arcs, const std::map<char, hyLinear::Point>& points = {})
    {
        const std::map<char, Graph::NodeType> types{{'T', Graph::NodeType::Tip},
                                                    {'U', Graph::NodeType::Tip},
                                                    {'G', Graph::NodeType::Ground},
                                                    {'H', Graph::NodeType::Ground},
                                                    {'O', Graph::NodeType::Object}};
        for (char name : arcs) {
            if (name != ' ' && !node.count(name))
                node[name] =
                    graph.addNode(points.count(name) ? points.at(name) : hyLinear::Point(), 0.1,
                                  types.count(name) ? types.at(name) : Graph::NodeType::Open);
        }
        for (size_t i = 0; i < arcs.size(); i += 3)
            arc[arcs.substr(i, 2)] = graph.addEdge(node[arcs[i]], node[arcs[i + 1]]);
    }

    template <class Arcs>
    Lines names(const Arcs& arcs) const
    {
        Lines found;
        for (const auto& [name, handle] : arc) {
            for (auto count = std::count(arcs.begin(), arcs.end(), handle); count > 0; --count)
                found.insert(name);
        }
        return found;
    }

    Graph graph;
    std::map<char, Graph::Node> node;
    std::map<std::string, Graph::Arc> arc;
};

// Each arc like "T1,5 1,4": the type (none for an inner node), x and z of both ends. A strut's ends
// are joined by a dash.
inline Lines sideView(const Graph& graph, const hyLinear::AffineMatrix& placement = {})
{
    const auto text = [&](Graph::Node node) {
        const char* letters[] = {"T", "", "K", "W", "G", "O"};
        const hyLinear::Point point = graph.point(node) * placement;
        const auto rounded = [](double value) { return std::round(value * 100) / 100 + 0.0; };
        return hyString::format("%s%g,%g", letters[int(graph.type(node))], rounded(point.x),
                                rounded(point.z));
    };
    Lines lines;
    for (Graph::Digraph::ArcIt arc(graph.graph()); arc != lemon::INVALID; ++arc) {
        const char* joint = graph.type(arc) == Graph::EdgeType::HStrut ? "-" : " ";
        lines.insert(text(graph.edgeSrcNode(arc)) + joint + text(graph.edgeTargetNode(arc)));
    }
    return lines;
}

} // namespace sketch
