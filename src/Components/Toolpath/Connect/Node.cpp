#include "Toolpath/Connect/Node.h"

#include "Toolpath/Debug/Log.h"

#include <limits>

using namespace zoTLP;

double Node::distance(Node* other, GetMoveTypeFunc* moveType)
{
    const bool isAnchored = other->ptIndex != kNoEntry;
    const int first = isAnchored ? other->ptIndex : 0;
    const int last = isAnchored ? first + 1 : static_cast<int>(other->entries.size());
    const ToolpathPoint& from = exit();

    double best = std::numeric_limits<double>::infinity();
    for (int index = first; index < last; ++index) {
        const ToolpathPoint& to = other->entries[index];
        double price = ToolpathPoint::distance2D(from, to);
        if (moveType)
            price += moveType->penaltyOf(
                (*moveType)(from, to, getMetadata(), other->getMetadata(), true));
        if (price < best) {
            best = price;
            minpt = ptIndex;
            other->minpt = index;
        }
    }
    return best;
}

FillNode::FillNode(int nodeId, ToolpathGroup forward, ToolpathGroup backward, bool reversible)
    : Node(nodeId), m_forward(std::move(forward)), m_backward(std::move(backward)),
      m_reversible(reversible)
{
    entries = {m_forward[0].getPoint(0), m_backward[0].getPoint(0),
               m_forward.getLastToolpath().getLastPoint(),
               m_backward.getLastToolpath().getLastPoint()};
    exits = {entries[2], entries[3], entries[0], entries[1]};
    if (!reversible) {
        entries.resize(2);
        exits.resize(2);
    }
}

void FillNode::anchor()
{
    ptIndex = minpt;
    TP_LOG("CONNECT", 3) << "Anchoring fill node=" << id << ": ptIndex=" << ptIndex << '\n';
}

void FillNode::reverse()
{
    ptIndex = (ptIndex + 2) % static_cast<int>(entries.size());
    TP_LOG("CONNECT", 3) << "Reversing order of fill node=" << id << ": new ptIndex=" << ptIndex
                         << '\n';
}

ToolpathGroup FillNode::getToolpaths() const
{
    ToolpathGroup toolpaths = ptIndex == 1 || ptIndex == 3 ? m_backward : m_forward;
    if (ptIndex == 2 || ptIndex == 3)
        toolpaths.reverse();
    return toolpaths;
}

PerimeterNode::PerimeterNode(int nodeId, Toolpath loop) : Node(nodeId), m_loop(std::move(loop))
{
    entries = exits = m_loop.points;
    if (entries.size() == 1)
        ptIndex = 0;
}

void PerimeterNode::anchor()
{
    ptIndex = minpt;
    TP_LOG("CONNECT", 3) << "Anchoring perim node=" << id << ": entry/exit=" << minpt << '\n';
}

ToolpathGroup PerimeterNode::getToolpaths() const
{
    ToolpathGroup toolpaths;
    toolpaths.push_back(m_loop);
    toolpaths[0].shift(ptIndex);
    return toolpaths;
}
