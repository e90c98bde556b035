// The render graph: named nodes joined by named edges. Evaluating a node first evaluates, once
// each, all the nodes that lead to it.
#pragma once

#include "Keel/Error.h"
#include "Keel/OS/Filename.h"

#include <memory>
#include <vector>

namespace hyRen {
class DeviceContext;
}

namespace zoGR {

class Node {
public:
    struct Edge {
        Node* from;
        std::string name;
    };

    Node() = default;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    virtual ~Node() = default;

    const std::string& name() const { return m_name; }
    const std::vector<Edge>& edges() const { return m_edges; }

    // The nodes of class T that lead here by edges of this name.
    template <class T>
    std::vector<T*> inputs(std::string_view edgeName) const
    {
        std::vector<T*> nodes;
        for (const Edge& edge : m_edges) {
            if (auto* node = dynamic_cast<T*>(edge.from); node && edge.name == edgeName)
                nodes.push_back(node);
        }
        return nodes;
    }

    virtual void evaluate(hyRen::DeviceContext&) {}

private:
    friend class GraphEditor;

    std::string m_name;
    std::vector<Edge> m_edges;
};

class Graph {
public:
    // In the order of their addition.
    const std::vector<std::unique_ptr<Node>>& nodes() const { return m_nodes; }

    static void evaluate(Node& node, hyRen::DeviceContext& device);

private:
    friend class GraphEditor;

    std::vector<std::unique_ptr<Node>> m_nodes;
};

class GraphEditor {
public:
    explicit GraphEditor(Graph& graph) : m_graph(graph) {}

    template <class T, class... Arguments>
    T& add(std::string name, Arguments&&... arguments)
    {
        Node& node = *m_graph.m_nodes.emplace_back(
            std::make_unique<T>(std::forward<Arguments>(arguments)...));
        node.m_name = std::move(name);
        return static_cast<T&>(node);
    }

    void connect(Node& from, Node& to, std::string edgeName = {});
    // Destroys the node and its edges.
    void remove(Node* node);

private:
    Graph& m_graph;
};

// In Graphviz's DOT language, for debugging.
hyUtil::Error outputGraph(const hyOS::Filename& path, const Graph& graph);

} // namespace zoGR
