// The branch ends that still have to be led downward: in order of height, and by place for finding
// neighbours. A node must not be moved while it is in the set.
#pragma once

#include "Slicer/Supports/Model/SupportStructureGraph.h"

#include <map>
#include <set>

namespace zoSLC {

class OpenNodes {
public:
    using Node = SupportStructureGraph::Node;

    // Nodes up to `reach` apart are neighbours.
    OpenNodes(const SupportStructureGraph& graph, double reach) : m_graph(graph), m_reach(reach) {}

    bool empty() const { return m_byHeight.empty(); }
    size_t size() const { return m_byHeight.size(); }
    // Of equally high ones, that with the largest identifier.
    Node highest() const { return m_byHeight.begin()->node; }

    void insert(Node node);
    void erase(Node node);

    // Nearest first, and then highest first.
    std::vector<Node> neighboursOf(Node node) const;

private:
    struct Entry {
        hyLinear::Point point;
        Node node;

        bool operator<(const Entry& other) const
        {
            return point.z != other.point.z ? point.z > other.point.z : other.node < node;
        }
    };
    using Cell = std::pair<double, double>; // whole numbers

    Cell cellOf(const hyLinear::Point& point) const;

    const SupportStructureGraph& m_graph;
    double m_reach;
    std::set<Entry> m_byHeight;
    std::map<Cell, std::vector<Entry>> m_byCell; // upright columns, `reach` wide
};

} // namespace zoSLC
