// A user's edits of a support graph. They are made on a copy, which shares the records of the base
// graph's nodes and arcs and changes none of them.
//
// Arcs are always named by those of the base graph. An edit that names a deleted one does nothing.
// After a split, an arc's name stands for its upper part.
#pragma once

#include "Slicer/Supports/Model/SupportStructureGraph.h"

namespace zoSLC {

class ModifySupportStructureGraph {
public:
    using Node = SupportStructureGraph::Node;
    using Arc = SupportStructureGraph::Arc;
    using Point = hyLinear::Point;
    using Normal = hyLinear::Normal;

    // The base graph must outlive the editor.
    explicit ModifySupportStructureGraph(const SupportStructureGraph& base);

    // Starts again from the base graph. A copy that was taken stays as it is.
    void copy();
    hy::Reference<SupportStructureGraph> graph() const { return m_copy; }

    // Ends that are left without arcs go too.
    void deleteEdges(const std::vector<Arc>& arcs);
    // Returns the copy's new node, at t from the arc's source (0) to its target (1), or
    // lemon::INVALID. The lower part becomes a regular arc.
    Node splitEdge(Arc arc, double t);

    // Joins a place on one arc to a place on another.
    void insertEdge(Arc first, double firstT, Arc second, double secondT);

    // New supports start on an arc or at a tip, which runs from a point of the model to its base.
    // Those that end on the ground get a base that rises `baseLength` along `up`.
    void insertEdgeGrounded(Arc arc, double t, const Point& ground, const Normal& up,
                            double baseLength, double groundRadius, double nodeRadius);
    void insertEdgeObjectToGround(const Point& tip, double tipRadius, const Point& tipBase,
                                  const Point& ground, const Normal& up, double baseLength,
                                  double groundRadius, double nodeRadius);
    void insertEdgeObjectToEdge(const Point& tip, double tipRadius, const Point& tipBase,
                                double nodeRadius, Arc arc, double t);
    // Runs from the first tip to the second, whichever is higher.
    void insertEdgeObjectToObject(const Point& firstTip, double firstRadius, const Point& firstBase,
                                  const Point& secondTip, double secondRadius,
                                  const Point& secondBase, double nodeRadius);

private:
    bool isDeleted(Arc arc) const { return m_arcCopies.count(arc) == 0; }
    // Returns the tip's base.
    Node addTip(const Point& tip, double tipRadius, const Point& tipBase, double nodeRadius);
    void addLeg(Node from, const Point& ground, const hyLinear::Vector& rise, double groundRadius,
                double nodeRadius);
    // Of two nodes at one height, the second is the source.
    void joinDownward(Node first, Node second);

    const SupportStructureGraph& m_base;
    std::map<Arc, Arc> m_arcCopies; // of the base graph's arcs that are not deleted
    hy::Reference<SupportStructureGraph> m_copy;
};

} // namespace zoSLC
