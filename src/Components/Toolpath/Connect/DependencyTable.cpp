#include "Toolpath/Connect/DependencyTable.h"

#include <algorithm>
#include <ostream>
#include <set>
#include <utility>

DependencyTable::Entry& DependencyTable::entryOf(int id)
{
    if (static_cast<size_t>(id) >= m_entries.size())
        m_entries.resize(id + 1);
    return m_entries[id];
}

void DependencyTable::add(const NodeList& nodes, const NodeList& mustFollow)
{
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
    return static_cast<size_t>(node->id) >= m_entries.size() || m_entries[node->id].rulesLeft == 0;
}

std::vector<int> DependencyTable::satisfyDependency(const Node* visited)
{
    Entry& entry = entryOf(visited->id);
    if (std::exchange(entry.isSatisfied, true))
        return {};

    std::vector<int> freed;
    for (int index : entry.leads) {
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

bool DependencyTable::ordersAnyOf(NodeList::const_iterator first,
                                  NodeList::const_iterator last) const
{
    std::vector<bool> hasLeaderInRange(m_rules.size());
    for (; first != last; ++first) {
        if (static_cast<size_t>((*first)->id) >= m_entries.size())
            continue;
        const Entry& entry = m_entries[(*first)->id];
        for (int index : entry.follows) {
            if (hasLeaderInRange[index])
                return true;
        }
        for (int index : entry.leads)
            hasLeaderInRange[index] = true;
    }
    return false;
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
