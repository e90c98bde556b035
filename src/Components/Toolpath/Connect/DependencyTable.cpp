/*
 * Counts down what every node still waits for. Adding a rule files it under its followers and its
 * leaders; striking out a node lowers the count of each rule it leads, and a rule that reaches
 * zero lowers the count of its followers. A node is free once its own count is zero. The search
 * for an ordered pair reads the rules and not the counts, so striking nodes out does not change
 * its answer.
 */
#include "Toolpath/Connect/DependencyTable.h"

#include <algorithm>
#include <limits>
#include <ostream>
#include <set>
#include <utility>

// Growing the table may move its entries, so a reference from here holds only until a call with a
// larger id.
DependencyTable::Entry& DependencyTable::entryOf(int id)
{
    if (static_cast<size_t>(id) >= m_entries.size())
        m_entries.resize(id + 1);
    return m_entries[id];
}

void DependencyTable::add(const NodeList& nodes, const NodeList& mustFollow)
{
    // A rule without leaders would never be counted down, and its followers would stay blocked.
    if (nodes.empty() || mustFollow.empty())
        return;
    const auto index = static_cast<int>(m_rules.size());
    Rule rule{{}, {}, mustFollow.size()};
    for (const Node* node : nodes) {
        rule.followers.push_back(node->id);
        Entry& entry = entryOf(node->id);
        entry.follows.push_back(index);
        ++entry.rulesLeft;
    }
    for (const Node* node : mustFollow) {
        rule.leaders.push_back(node->id);
        entryOf(node->id).leads.push_back(index);
    }
    m_rules.push_back(std::move(rule));
}

bool DependencyTable::isFree(const Node* node) const
{
    // An id past the end of the table is in no rule.
    return static_cast<size_t>(node->id) >= m_entries.size() || m_entries[node->id].rulesLeft == 0;
}

std::vector<int> DependencyTable::satisfyDependency(const Node* visited)
{
    Entry& entry = entryOf(visited->id);
    // A second strike of the same node must not lower the counts again.
    if (std::exchange(entry.isSatisfied, true))
        return {};

    std::vector<int> freed;
    for (int index : entry.leads) {
        // With two leaders, the first strike leaves 1 and frees nobody; the second leaves 0.
        if (--m_rules[index].leadersLeft > 0)
            continue;
        for (int id : m_rules[index].followers) {
            if (--m_entries[id].rulesLeft == 0)
                freed.push_back(id);
        }
    }
    std::sort(freed.begin(), freed.end());
    return freed;
}

std::optional<std::pair<size_t, size_t>>
DependencyTable::findOrdered(NodeList::const_iterator first, NodeList::const_iterator last) const
{
    constexpr size_t kNoLeader = std::numeric_limits<size_t>::max();
    std::vector<size_t> lastLeader(m_rules.size(), kNoLeader); // by rule, an offset
    for (auto node = first; node != last; ++node) {
        const auto offset = static_cast<size_t>(node - first);
        if (static_cast<size_t>((*node)->id) >= m_entries.size())
            continue;
        const Entry& entry = m_entries[(*node)->id];
        std::optional<size_t> leader;
        for (int index : entry.follows) {
            if (lastLeader[index] != kNoLeader)
                leader = std::max(leader.value_or(0), lastLeader[index]);
        }
        // If the third node follows both the first and the second, this gives (1, 2).
        if (leader)
            return std::pair(*leader, offset);
        for (int index : entry.leads)
            lastLeader[index] = offset;
    }
    return std::nullopt;
}

std::ostream& operator<<(std::ostream& out, const DependencyTable& table)
{
    for (size_t id = 0; id < table.m_entries.size(); ++id) {
        const std::vector<int>& follows = table.m_entries[id].follows;
        if (follows.empty())
            continue;
        out << "  node " << id << " dependent on: ";
        std::set<int> written;
        for (int index : follows) {
            for (int leader : table.m_rules[index].leaders) {
                if (!table.m_entries[leader].isSatisfied && written.insert(leader).second)
                    out << leader << ' ';
            }
        }
        out << '\n';
    }
    return out;
}
