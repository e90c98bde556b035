/*
 * Evaluates a node after its inputs by a depth-first walk, and also edits and prints the graph.
 * Each edge is stored at the node it leads to, so the walk needs no other list, but removal has to
 * search all nodes for edges that start at the removed one.
 */
#include "Render/Graph/Graph.h"

#include "Keel/OS/AtomicFile.h"

#include <algorithm>
#include <iomanip>
#include <map>
#include <set>
#include <sstream>

namespace zoGR {
namespace {

void evaluateOnce(Node& node, hyRen::DeviceContext& device, std::set<Node*>& done)
{
    // Marked before its inputs are visited: a camera that feeds two passes runs once, and a cycle
    // ends instead of recursing without limit.
    if (!done.insert(&node).second)
        return;
    for (const Node::Edge& edge : node.edges())
        evaluateOnce(*edge.from, device, done);
    node.evaluate(device);
}

template <class T, class Predicate>
void eraseIf(std::vector<T>& list, Predicate predicate)
{
    list.erase(std::remove_if(list.begin(), list.end(), predicate), list.end());
}

} // namespace

void Graph::evaluate(Node& node, hyRen::DeviceContext& device)
{
    std::set<Node*> done;
    evaluateOnce(node, device, done);
}

void GraphEditor::connect(Node& from, Node& to, std::string edgeName)
{
    to.m_edges.push_back({&from, std::move(edgeName)});
}

void GraphEditor::remove(Node* node)
{
    // Edges are bare pointers, so they go before the node is destroyed; a later walk would
    // otherwise follow a dangling one.
    for (const auto& other : m_graph.m_nodes)
        eraseIf(other->m_edges, [&](const Node::Edge& edge) { return edge.from == node; });
    eraseIf(m_graph.m_nodes, [&](const auto& other) { return other.get() == node; });
}

hyUtil::Error outputGraph(const hyOS::Filename& path, const Graph& graph)
{
    std::ostringstream dot;
    dot << "digraph {\n";
    std::map<const Node*, std::string> ids;
    for (const auto& node : graph.nodes()) {
        // Numbered from n0, since names can repeat: the states of one target share theirs.
        const std::string id = "n" + std::to_string(ids.size());
        ids[node.get()] = id;
        dot << id << " [label=" << std::quoted(node->name()) << "];\n";
    }
    for (const auto& node : graph.nodes()) {
        for (const auto& [from, name] : node->edges())
            dot << ids[from] << " -> " << ids[node.get()] << " [label=" << std::quoted(name)
                << "];\n";
    }
    dot << "}\n";
    return hyOS::writeFile(path, dot.str());
}

} // namespace zoGR
