/*
 * Makes a first order greedily. From the node placed last, a search over the entries of the
 * visitable nodes picks the next one, which is then closed to the search and struck out of a copy
 * of the dependency table; the nodes this frees become visitable in turn. The loop ends when the
 * path holds the start and every node of the graph, so the path has to come in empty.
 */
#include "Toolpath/Connect/FindPath.h"

#include "Toolpath/Connect/MoveTargets.h"
#include "Toolpath/Debug/Log.h"

using namespace zoTLP;

namespace {

// The nodes that may come next, searched by their entries.
class VisitableNodes {
public:
    explicit VisitableNodes(const Graph& graph) : m_graph(graph), m_entries(listEntries()) {}

    bool empty() const { return m_count == 0; }
    void add(const Node& node) { setVisitable(node, true); }
    void remove(const Node& node) { setVisitable(node, false); }

    // Leaves the entry to use in the node's `minpt`: the nearest, or the cheapest when there was no
    // other node to choose.
    Node* findNearestNode(Node& from)
    {
        const int target = cheapestEntry(from);
        Node* nearest = m_owners.at(target);
        from.distance(nearest, nullptr);
        // Has to come after the distance call, whose choice of entry it replaces: with a single
        // candidate, the entry that the move search found is kept.
        if (m_count == 1)
            nearest->minpt = target - m_firstEntry[nearest->id];
        return nearest;
    }

private:
    std::vector<MoveTargets::Target> listEntries()
    {
        std::vector<MoveTargets::Target> targets;
        m_firstEntry.resize(m_graph.nodes.size() + 1);
        for (const std::unique_ptr<Node>& node : m_graph.nodes) {
            // Targets are numbered through all nodes in turn: if the first node has 2 entries, the
            // second starts at 2, and target 3 is its entry 1.
            m_firstEntry[node->id] = static_cast<int>(targets.size());
            const int polygonId = node->getMetadata().polygonId;
            for (const ToolpathPoint& entry : node->entries)
                targets.push_back({entry, polygonId});
            m_owners.resize(targets.size(), node.get());
        }
        return targets;
    }

    void setVisitable(const Node& node, bool visitable)
    {
        // Counts nodes, not entries, so a node must not be added twice without being removed
        // between.
        m_count += visitable ? 1 : -1;
        for (int entry = 0; entry < static_cast<int>(node.entries.size()); ++entry)
            m_entries.setOpen(m_firstEntry[node.id] + entry, visitable);
    }

    int cheapestEntry(const Node& from)
    {
        const ToolpathMetadata& metadata = from.getMetadata();
        const MoveType bestPossible =
            metadata.fillType == FillType::None ? MoveType::Leaky : MoveType::Wet;
        int best = MoveTargets::kNone;
        const auto goesOn = [&](int target) {
            const Node& to = *m_owners[target];
            const MoveType type = m_graph.moveType->classifyClearMove(
                from.exit(), to.entries[target - m_firstEntry[to.id]], metadata, to.getMetadata(),
                true);
            // From a fill, a Leaky target met first is held while the search goes on, and a Wet
            // one found later replaces it.
            if (best == MoveTargets::kNone || type == MoveType::Wet)
                best = target;
            return type > bestPossible;
        };
        m_entries.forEachReachable(from.exit(), metadata.polygonId, *m_graph.moveType,
                                   std::cref(goesOn));
        return best != MoveTargets::kNone ? best : m_entries.nearest(from.exit());
    }

    const Graph& m_graph;
    std::vector<int> m_firstEntry; // by node id
    NodeList m_owners;             // by target
    // Stays below the two lists above, which are filled while this member is initialised.
    MoveTargets m_entries;
    int m_count = 0;
};

} // namespace

void findPath(Graph& graph, Path& path)
{
    // Striking nodes out uses up the counts, so the graph's own table is left whole.
    DependencyTable dependencies = graph.dependencies;
    VisitableNodes visitable(graph);
    for (const std::unique_ptr<Node>& node : graph.nodes) {
        if (dependencies.isFree(node.get()))
            visitable.add(*node);
    }

    path.push_back(graph.start.get());
    TP_LOG("CONNECT", 2) << "Added start node to path: " << graph.start->id << '\n';
    std::vector<bool> isVisited(graph.nodes.size() + 1);
    int lowestUnvisited = 1;

    while (path.size() <= graph.nodes.size()) {
        if (visitable.empty()) {
            // Rules that form a circle leave nothing free while nodes remain. The unvisited node
            // with the lowest id is then let in against its rules, so that the loop can go on.
            while (isVisited[lowestUnvisited])
                ++lowestUnvisited;
            visitable.add(*graph.node(lowestUnvisited));
        }
        Node* next = visitable.findNearestNode(*path.back());
        next->anchor();
        path.push_back(next);
        isVisited[next->id] = true;
        visitable.remove(*next);
        TP_LOG("CONNECT", 2) << "Added node to path: " << next->id << '\n';

        for (int id : dependencies.satisfyDependency(next)) {
            // A node let in ahead of its leaders is freed only later, and must not enter the path
            // twice.
            if (isVisited[id])
                continue;
            visitable.add(*graph.node(id));
            TP_LOG("CONNECT", 2) << "Added new independent node to visitable node map: " << id
                                 << '\n';
        }
    }
}
