// Objects to store, and what they read back as, written out as text so that a difference shows.
#pragma once

#include "Slicer/Slicing.h"
#include "Slicer/Supports/Model/SupportRegions.h"
#include "Slicer/Supports/Model/SupportStructureGraph.h"

#include <set>
#include <sstream>
#include <string>

namespace stored {

using Graph = zoSLC::SupportStructureGraph;

// Point i is (i / 4, -i, i * i / 1000), so point 2 is (0.5, -2, 0.004). No two points are alike,
// and a changed order or swapped axes show in the text. With 0 points the path stays empty.
inline hy::Reference<zoSLC::Path> path(int points, bool closed, bool ccw, bool support)
{
    auto path = hy::make<zoSLC::Path>();
    for (int i = 0; i < points; ++i)
        path->points().push_back({float(i) * 0.25f, -float(i), 1e-3f * float(i * i)});
    path->setClosed(closed);
    path->setCcw(ccw);
    path->setSupport(support);
    return path;
}

inline hy::Reference<zoSLC::PathNode> node(hy::Reference<zoSLC::Path> contour)
{
    auto node = hy::make<zoSLC::PathNode>();
    node->setPath(std::move(contour));
    return node;
}

// Three slices, the middle one empty; the first holds an island inside a hole inside an outline,
// the last a long path and a path without points.
inline hy::Reference<zoSLC::Slicing> slicing()
{
    // Starts as three null references; roots[1] is never set and describes as "slice 1 none".
    std::vector<hy::Reference<zoSLC::PathNode>> roots(3);
    // A root has no path of its own and just gathers the outlermost contours of its slice.
    roots[0] = hy::make<zoSLC::PathNode>();
    auto outline = node(path(4, true, true, false));
    auto hole = node(path(3, true, false, false));
    hole->addChild(node(path(5, true, true, true)));
    outline->addChild(hole);
    roots[0]->addChild(outline);
    roots[0]->addChild(node(path(2, false, false, true)));
    roots[2] = hy::make<zoSLC::PathNode>();
    roots[2]->addChild(node(path(2500, true, true, false)));
    roots[2]->addChild(node(path(0, false, false, false)));
    return hy::make<zoSLC::Slicing>(roots, hyLinear::Range3d({-1, -2, 0}, {3, 4, 0.6}), 0.2f,
                                    0.05f);
}

// Writes the node's path, then its children one space deeper, so nesting shows as indentation: the
// island inside the hole is at depth 3 and gets three spaces. A node without a path adds no line
// itself. A child whose parent link is wrong adds an extra line, which makes the text differ from
// that of a sound tree.
inline void describe(std::ostream& out, const zoSLC::PathNode* node, int depth)
{
    if (const zoSLC::Path* path = node->path()) {
        out << std::string(size_t(depth), ' ') << path->size() << (path->closed() ? " closed" : "")
            << (path->ccw() ? " ccw" : "") << (path->support() ? " support" : "");
        for (const auto& point : path->points())
            out << " " << point.x << "," << point.y << "," << point.z;
        out << "\n";
    }
    for (const auto& child : node->children()) {
        if (child->parent() != node)
            out << "child with another parent\n";
        describe(out, child.get(), depth + 1);
    }
}

inline std::string describe(const zoSLC::Slicing& slicing)
{
    std::ostringstream out;
    // Nine significant digits tell any two different floats apart.
    out.precision(9);
    const hyLinear::Range3d& box = slicing.bbox();
    out << slicing.numSlices() << " slices of " << slicing.interval() << " from "
        << slicing.offset() << " in " << box.min.x << " " << box.min.y << " " << box.min.z << " "
        << box.max.x << " " << box.max.y << " " << box.max.z << "\n";
    for (int i = 0; i < slicing.numSlices(); ++i) {
        // Keeps a null slice apart from one whose root merely has no contours: the latter prints
        // its heading without "none".
        out << "slice " << i << (slicing.getSlice(i) ? "\n" : " none\n");
        if (const zoSLC::PathNode* root = slicing.getSlice(i)) {
            if (root->parent())
                out << "root with a parent\n";
            describe(out, root, 0);
        }
    }
    return out.str();
}

// A graph of `nodes` nodes, the erased ones leaving gaps, and about one and a half arcs a node of
// every type.
inline hy::Reference<Graph> graph(int nodes)
{
    auto graph = hy::make<Graph>();
    std::vector<Graph::Node> kept;
    // Counts kept nodes, not rounds, since i also passes over the erased ones. For 5 nodes i runs
    // from 0 to 5 and node 3 is erased, which keeps 0, 1, 2, 4 and 5. Position, radius and type
    // all follow from i, so an exchange of nodes shows.
    for (int i = 0; kept.size() < size_t(nodes); ++i) {
        const Graph::Node node = graph->addNode({0.5 * i, -0.25 * i, 0.125 * (i % 17)},
                                                0.01 * (i % 5), Graph::NodeType(i % 6));
        if (i % 7 == 3)
            graph->eraseNode(node);
        else
            kept.push_back(node);
    }
    // Links each kept node to the one before it, with the three arc types in turn, and every
    // second node also to the one at half its index. Five nodes give 4 + 2 = 6 arcs. At i = 2 both
    // arcs run from kept[2] to kept[1], so parallel arcs are covered as well.
    for (size_t i = 1; i < kept.size(); ++i) {
        graph->addEdge(kept[i], kept[i - 1], Graph::EdgeType(i % 3));
        if (i % 2 == 0) {
            const Graph::Arc arc = graph->addEdge(kept[i], kept[i / 2]);
            graph->edgeData(arc)->thickness = 0.001 * double(i);
        }
    }
    return graph;
}

inline std::string describe(const Graph& graph, Graph::Node node)
{
    std::ostringstream out;
    // Seventeen significant digits identify a double exactly, so nodes with equal text hold equal
    // values.
    out.precision(17);
    const zoSLC::SupportNode& data = *graph.nodeData(node);
    out << int(data.type) << " " << data.point.x << "," << data.point.y << "," << data.point.z
        << " r" << data.radius;
    return out.str();
}

// Nodes and arcs by what they hold, whatever their identifiers and order.
inline std::multiset<std::string> describe(const Graph& graph)
{
    // A multiset and not a set, because parallel arcs or nodes with the same contents must be
    // counted, not merged.
    std::multiset<std::string> lines;
    for (Graph::Digraph::NodeIt node(graph.graph()); node != lemon::INVALID; ++node)
        lines.insert(describe(graph, node));
    for (Graph::Digraph::ArcIt arc(graph.graph()); arc != lemon::INVALID; ++arc) {
        std::ostringstream out;
        // Spells out both ends in full instead of naming identifiers, so an arc attached to the
        // wrong node shows even though identifiers may change in storage.
        out << describe(graph, graph.edgeSrcNode(arc)) << " -> "
            << describe(graph, graph.edgeTargetNode(arc)) << " type " << int(graph.type(arc))
            << " t" << graph.edgeData(arc)->thickness;
        lines.insert(out.str());
    }
    return lines;
}

// Vertices in two chunks, two edge chains, and face sets with and without kept boundaries.
inline hy::Reference<zoSLC::SupportRegions> regions()
{
    auto regions = hy::make<zoSLC::SupportRegions>();
    // Gives 1, 4, 7 and so on up to 4498.
    for (uint32_t i = 0; i < 1500; ++i)
        regions->vertices.push_back(3 * i + 1);
    regions->edgeChains.push_back(
        hy::make<zoWFT::EdgeChain>(std::vector<zoWFT::EdgeID>{{0, 1}, {2, 2}, {4, 0}}));
    regions->edgeChains.push_back(hy::make<zoWFT::EdgeChain>());
    // Set 0 has no faces, set 1 has 350 from 10000 to 10698, and set 2 has 700 from 20000 to
    // 21398. The step of 2 leaves gaps in the face numbers, and the offset of 10000 keeps the sets
    // apart.
    for (int set = 0; set < 3; ++set) {
        auto faceSet = hy::make<zoSLC::ConnectedFaceSet>();
        for (uint32_t face = 0; face < uint32_t(700 * set); face += 2)
            faceSet->insertFace(face + 10000 * uint32_t(set));
        if (set == 1) {
            // The loops name faces 2, 4 and 8, none of which is in this set, so boundaries worked
            // out from the faces could not pass for the stored ones.
            faceSet->setCachedBoundaries(hy::make<zoWFT::Boundaries>(
                std::vector<zoWFT::Boundaries::Loop>{{{2, 0}, {4, 1}}, {{8, 2}}}));
        }
        regions->faceSets.push_back(faceSet);
    }
    return regions;
}

// Vertices, chains and loops are written in their stored order, which therefore has to survive
// storage.
inline std::string describe(const zoSLC::SupportRegions& regions)
{
    std::ostringstream out;
    out << "vertices";
    for (auto vertex : regions.vertices)
        out << " " << vertex;
    const auto edges = [&](const std::vector<zoWFT::EdgeID>& edges) {
        for (const auto& edge : edges)
            out << " " << edge.face << "." << edge.index;
    };
    for (const auto& chain : regions.edgeChains) {
        out << "\nchain";
        edges(chain->data());
    }
    for (const auto& faceSet : regions.faceSets) {
        // Sorted first, so that two face sets with the same faces in a different order read the
        // same.
        const std::set<uint32_t> faces(faceSet->faces().begin(), faceSet->faces().end());
        out << "\nfaces";
        for (auto face : faces)
            out << " " << face;
        // Looks at the kept boundaries without having them computed. Kept boundaries with no loops
        // would print nothing here, which differs from the text for none kept.
        if (const auto& boundaries = faceSet->cachedBoundaries()) {
            for (const auto& loop : boundaries->loops()) {
                out << " loop";
                edges(loop);
            }
        } else {
            out << " no boundaries kept";
        }
    }
    return out.str();
}

} // namespace stored
