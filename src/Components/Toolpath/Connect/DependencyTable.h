// Which nodes of a layer must be printed before which.
//
// Dependencies come in whole sets: every fill of a polygon after every one of its inner rings. They
// are kept as such rules and not pair by pair, whose number would be the square of the polygon's
// holes.
#pragma once

#include "Toolpath/Connect/Node.h"

#include <iosfwd>
#include <optional>
#include <utility>
#include <vector>

using NodeList = std::vector<Node*>;

class DependencyTable {
public:
    // A pair that the table already holds changes nothing.
    void add(Node* node, Node* mustFollow) { add(NodeList{node}, NodeList{mustFollow}); }
    void add(const NodeList& nodes, const NodeList& mustFollow);

    bool isFree(const Node* node) const;
    // Strikes `visited` out, and returns the ids of the nodes that this frees, ascending.
    std::vector<int> satisfyDependency(const Node* visited);

    // The first of the nodes [first, last) that depends on one before it in that range, and the
    // last of those that it depends on: as offsets from `first`, the one depended on first.
    // Nothing if no node there depends on one before it.
    std::optional<std::pair<size_t, size_t>> findOrdered(NodeList::const_iterator first,
                                                         NodeList::const_iterator last) const;

    friend std::ostream& operator<<(std::ostream& out, const DependencyTable& table);

private:
    // Every follower depends on every leader. Both are lists of ids.
    struct Rule {
        std::vector<int> followers;
        std::vector<int> leaders;
        size_t leadersLeft;
    };
    // A node's rules, by index.
    struct Entry {
        std::vector<int> follows;
        std::vector<int> leads;
        int rulesLeft = 0;
        bool isSatisfied = false;
    };

    Entry& entryOf(int id);

    std::vector<Rule> m_rules;
    std::vector<Entry> m_entries; // by id
};
