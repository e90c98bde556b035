// A quadtree over the points of a toolpath group, in the x-y plane, and its two iterators.
//
// The tree splits points, never segments. Nodes hold no boxes: a box is derived on the way down.
// Bit 0 of a quadrant's number means the upper half in x, bit 1 the upper half in y.
#pragma once

#include "Keel/Reference.h"
#include "Toolpath/Geometry/BoundingBox.h"
#include "Toolpath/Model/ToolpathGroup.h"

#include <vector>

namespace zoTLP {

class QuadtreeIterator;

class Quadtree : public hy::ReferenceCount {
public:
    struct Node {
        // The node's points are pointOrder()[begin, end).
        int begin = 0;
        int end = 0;
        // Nodes share one array, with the four children of a node side by side.
        int childOffset = 0;
        // Leaves are numbered from 0, so that their users can keep data for them in an array.
        int leafNumber = -1;

        bool isLeaf() const { return childOffset == 0; }
        const Node& child(int quadrant) const { return this[childOffset + quadrant]; }
    };

    // Points that share a position cannot be parted, so a leaf at this depth may be over the limit.
    static constexpr int kMaxDepth = 24;

    // The group must outlive the tree unchanged. It has `count` points, all within `box`.
    Quadtree(const ToolpathGroup& group, int count, const BoundingBox& box, int maxPointsPerLeaf);

    QuadtreeIterator getRoot() const;
    int depth() const { return m_depth; }
    int leafCount() const { return m_leafCount; }

    // Global point indices: the points of the group's toolpaths, numbered through in group order.
    const std::vector<int>& pointOrder() const { return m_pointOrder; }
    // (0, 0) beyond the last point.
    hyLinear::Point2 getVertex(size_t index) const;

    // The sub-box always has the z range [0, 0].
    static void getSubBox(int quadrant, const BoundingBox& box, BoundingBox& out);
    // Writes the four quadrants in the order in which a sweep along `direction` meets them.
    static void getNodeOrdering(const hyLinear::Vector& direction, int* out);

private:
    struct Scratch;

    void recursivePartition(size_t node, const BoundingBox& box, Scratch& scratch, int level);
    void partition(size_t node, const BoundingBox& box, Scratch& scratch);

    const ToolpathGroup& m_group;
    BoundingBox m_box;
    std::vector<int> m_pointOrder;
    std::vector<Node> m_nodes;
    int m_maxPointsPerLeaf;
    int m_depth = 1;
    int m_leafCount = 0;
};

// Stands on one node and knows its box.
class QuadtreeIterator {
public:
    QuadtreeIterator() = default;
    QuadtreeIterator(const Quadtree::Node* at, const BoundingBox& nodeBox) : box(nodeBox), node(at)
    {}

    bool valid() const { return node != nullptr; }
    // False, and no step, on a leaf.
    bool descend(int quadrant);

    BoundingBox box{ToolpathPoint(), ToolpathPoint()};
    const Quadtree::Node* node = nullptr;
};

// Visits every leaf whose box meets a query box, depth first in quadrant order:
//     for (QuadtreeIntersectIt it(tree, box); it.valid(); it.next()) use(it.get());
class QuadtreeIntersectIt {
public:
    QuadtreeIntersectIt() = default;
    QuadtreeIntersectIt(const Quadtree& tree, const BoundingBox& query) { reset(tree, query); }

    void reset(const Quadtree& tree, const BoundingBox& query);
    bool valid() const { return !m_pending.empty(); }
    const QuadtreeIterator& get() const { return m_pending.back(); }
    void next();

private:
    void descendToLeaf();

    BoundingBox m_query;
    // Nodes still to be visited, the current leaf last. Its storage is reused from reset to reset.
    std::vector<QuadtreeIterator> m_pending;
};

} // namespace zoTLP
