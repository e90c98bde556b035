/*
 * Edits a support graph by changing a copy, with a map that leads from each surviving arc of the
 * base graph to its counterpart there. Deleting an arc drops its entry and splitting keeps it,
 * while arcs added by an edit never enter the map, so later edits can't name them. The insertions
 * combine splits, tips and legs; those that take arcs check them before they add anything, so a
 * refused edit leaves no loose nodes behind.
 */
#include "Slicer/Supports/Editing/ModifySupportStructureGraph.h"

#include <algorithm>

namespace zoSLC {

using Editor = ModifySupportStructureGraph;

Editor::ModifySupportStructureGraph(const SupportStructureGraph& base) : m_base(base)
{
    copy();
}

void Editor::copy()
{
    // A new graph, not a cleared one, since callers may still hold the old one through `graph()`.
    // Nodes that `splitEdge` returned before belong to that old graph.
    m_copy = hy::make<SupportStructureGraph>();
    m_arcCopies = m_copy->addSharingRecords(m_base);
}

void Editor::deleteEdges(const std::vector<Arc>& arcs)
{
    std::set<Node> ends;
    for (Arc arc : arcs) {
        // Also skips an arc that is listed twice, as its entry is gone by then.
        if (isDeleted(arc))
            continue;
        const Arc doomed = m_arcCopies.extract(arc).mapped();
        ends.insert({m_copy->edgeSrcNode(doomed), m_copy->edgeTargetNode(doomed)});
        m_copy->eraseArc(doomed);
    }
    // Nodes wait until all the arcs are gone, because one may lose its last arc late in the list.
    // The set keeps a shared end from being erased twice.
    for (Node end : ends) {
        if (!m_copy->hasInArcs(end) && !m_copy->hasOutArcs(end))
            m_copy->eraseNode(end);
    }
}

Editor::Node Editor::splitEdge(Arc arc, double t)
{
    if (isDeleted(arc))
        return lemon::INVALID;
    const Arc upperPart = m_arcCopies.at(arc);
    const auto source = m_copy->edgeSrcData(upperPart);
    const auto target = m_copy->edgeTargetData(upperPart);
    const Node middle = m_copy->addNode(lerp(source->point, target->point, t),
                                        std::min(source->radius, target->radius));
    // This must come before `changeTarget`, after which the old target can no longer be read from
    // `upperPart`. On an arc from z = 8 to z = 0, t = 0.25 puts the node at z = 6; splitting the
    // same arc again at 0.5 halves what is left above, at z = 7.
    m_copy->addEdge(middle, m_copy->edgeTargetNode(upperPart));
    m_copy->graph().changeTarget(upperPart, middle);
    return middle;
}

void Editor::insertEdge(Arc first, double firstT, Arc second, double secondT)
{
    if (isDeleted(first) || isDeleted(second))
        return;
    const Node onFirst = splitEdge(first, firstT);
    joinDownward(onFirst, splitEdge(second, secondT));
}

void Editor::insertEdgeGrounded(Arc arc, double t, const Point& ground, const Normal& up,
                                double baseLength, double groundRadius, double nodeRadius)
{
    if (!isDeleted(arc))
        addLeg(splitEdge(arc, t), ground, baseLength * up, groundRadius, nodeRadius);
}

void Editor::insertEdgeObjectToGround(const Point& tip, double tipRadius, const Point& tipBase,
                                      const Point& ground, const Normal& up, double baseLength,
                                      double groundRadius, double nodeRadius)
{
    addLeg(addTip(tip, tipRadius, tipBase, nodeRadius), ground, baseLength * up, groundRadius,
           nodeRadius);
}

void Editor::insertEdgeObjectToEdge(const Point& tip, double tipRadius, const Point& tipBase,
                                    double nodeRadius, Arc arc, double t)
{
    if (isDeleted(arc))
        return;
    const Node base = addTip(tip, tipRadius, tipBase, nodeRadius);
    joinDownward(base, splitEdge(arc, t));
}

void Editor::insertEdgeObjectToObject(const Point& firstTip, double firstRadius,
                                      const Point& firstBase, const Point& secondTip,
                                      double secondRadius, const Point& secondBase,
                                      double nodeRadius)
{
    // The arcs run tip, base, base, tip, so the second tip is a target. `addTip` would make it a
    // source.
    const Node first = addTip(firstTip, firstRadius, firstBase, nodeRadius);
    const Node second = m_copy->addNode(secondBase, nodeRadius);
    m_copy->addEdge(second, m_copy->addTipNode(secondTip, secondRadius));
    m_copy->addEdge(first, second);
}

Editor::Node Editor::addTip(const Point& tip, double tipRadius, const Point& tipBase,
                            double nodeRadius)
{
    const Node contact = m_copy->addTipNode(tip, tipRadius);
    const Node base = m_copy->addNode(tipBase, nodeRadius);
    m_copy->addEdge(contact, base);
    return base;
}

void Editor::addLeg(Node from, const Point& ground, const hyLinear::Vector& rise,
                    double groundRadius, double nodeRadius)
{
    const Node top = m_copy->addNode(ground + rise, nodeRadius);
    const Node foot = m_copy->addGroundNode(ground, groundRadius);
    m_copy->addEdge(from, top);
    m_copy->addEdge(top, foot);
}

void Editor::joinDownward(Node first, Node second)
{
    if (m_copy->point(first).z > m_copy->point(second).z)
        m_copy->addEdge(first, second);
    else
        m_copy->addEdge(second, first);
}

} // namespace zoSLC
