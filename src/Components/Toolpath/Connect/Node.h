// A piece of a layer that is printed in one go, and the points at which it can be entered and left.
#pragma once

#include "Toolpath/Connect/GetMoveTypeFunc.h"

#include <vector>

class Node {
public:
    static constexpr int kNoEntry = -1;

    virtual ~Node() = default;

    // Settles on the entry that the last `distance` to this node found.
    virtual void anchor() = 0;
    // Exchanges the entry and the exit of an anchored node.
    virtual void reverse() = 0;
    virtual bool isReversible() const = 0;
    // As printed from the chosen entry.
    virtual zoTLP::ToolpathGroup getToolpaths() const = 0;
    virtual const zoTLP::ToolpathMetadata& getMetadata() const = 0;

    // The lowest price of a move from this node, which must be anchored, to an entry that `other`
    // still offers: its length plus, given a classifier, its penalty. Sets `minpt` of both nodes.
    double distance(Node* other, GetMoveTypeFunc* moveType);

    // Both throw std::out_of_range before the node is anchored.
    const zoTLP::ToolpathPoint& entry() const { return entries.at(ptIndex); }
    const zoTLP::ToolpathPoint& exit() const { return exits.at(ptIndex); }

    const int id;
    int ptIndex = kNoEntry; // the chosen entry
    int minpt = kNoEntry;
    // Entered at entries[k], the node is left at exits[k].
    std::vector<zoTLP::ToolpathPoint> entries;
    std::vector<zoTLP::ToolpathPoint> exits;

protected:
    explicit Node(int nodeId) : id(nodeId) {}
};

// An open piece in two variants. Entries 0 and 1 are their starts, 2 and 3 their ends.
class FillNode : public Node {
public:
    // Neither group may be empty.
    FillNode(int nodeId, zoTLP::ToolpathGroup forward, zoTLP::ToolpathGroup backward,
             bool reversible);

    void anchor() override;
    void reverse() override;
    bool isReversible() const override { return m_reversible; }
    zoTLP::ToolpathGroup getToolpaths() const override;
    const zoTLP::ToolpathMetadata& getMetadata() const override { return m_forward[0].metadata; }

private:
    zoTLP::ToolpathGroup m_forward;
    zoTLP::ToolpathGroup m_backward;
    bool m_reversible;
};

// A loop, entered at any of its points and left at the same one. It is never printed backwards.
class PerimeterNode : public Node {
public:
    PerimeterNode(int nodeId, zoTLP::Toolpath loop);

    void anchor() override;
    void reverse() override {}
    bool isReversible() const override { return true; }
    zoTLP::ToolpathGroup getToolpaths() const override;
    const zoTLP::ToolpathMetadata& getMetadata() const override { return m_loop.metadata; }

private:
    zoTLP::Toolpath m_loop;
};
