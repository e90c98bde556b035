/*
 * Sorts the points of a toolpath group into a tree of quadrants and walks that tree by box. The
 * constructor numbers the points and splits ranges of that numbering recursively, into nodes that
 * sit in one array. Iterators point straight into this array, so the tree must outlive them, and
 * they derive each box with the same getSubBox that the build used.
 */
#include "Toolpath/Spatial/Quadtree.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace zoTLP {
namespace {

ToolpathPoint middleOf(const BoundingBox& box)
{
    return {(box.min.x + box.max.x) * 0.5f, (box.min.y + box.max.y) * 0.5f};
}

// Between two neighbouring floats the middle rounds to one of the ends, so such a side cannot be
// split. One side with room is enough: a flat box still splits along its length.
bool canBeHalved(const BoundingBox& box)
{
    const ToolpathPoint middle = middleOf(box);
    return (box.min.x < middle.x && middle.x < box.max.x) ||
           (box.min.y < middle.y && middle.y < box.max.y);
}

// A point on a middle line belongs to the upper side.
int locate(const ToolpathPoint& point, const ToolpathPoint& middle)
{
    return (point.x >= middle.x ? 1 : 0) + (point.y >= middle.y ? 2 : 0);
}

} // namespace

struct Quadtree::Scratch {
    std::vector<ToolpathPoint> points; // by global index
    std::vector<int> sorted;
};

Quadtree::Quadtree(const ToolpathGroup& group, int count, const BoundingBox& box,
                   int maxPointsPerLeaf)
    : m_group(group), m_box(box), m_pointOrder(count), m_nodes{Node{0, count}},
      m_maxPointsPerLeaf(maxPointsPerLeaf)
{
    std::iota(m_pointOrder.begin(), m_pointOrder.end(), 0);

    Scratch scratch;
    // A root within the limit stays a leaf, so the points are copied only when a split may read
    // them.
    if (count > maxPointsPerLeaf) {
        scratch.points.reserve(count);
        for (const Toolpath& toolpath : group)
            scratch.points.insert(scratch.points.end(), toolpath.points.begin(),
                                  toolpath.points.end());
        scratch.points.resize(count);
        scratch.sorted.resize(count);
    }
    recursivePartition(0, box, scratch, 1);
}

void Quadtree::recursivePartition(size_t node, const BoundingBox& box, Scratch& scratch, int level)
{
    m_depth = std::max(m_depth, level);
    const int pointCount = m_nodes[node].end - m_nodes[node].begin;
    if (pointCount <= std::max(m_maxPointsPerLeaf, 0) || level == kMaxDepth || !canBeHalved(box)) {
        m_nodes[node].leafNumber = m_leafCount++;
        return;
    }

    partition(node, box, scratch);
    for (int quadrant = 0; quadrant < 4; ++quadrant) {
        BoundingBox childBox;
        getSubBox(quadrant, box, childBox);
        // The node is looked up afresh for each child, since the recursion for the child before
        // may have moved the array.
        recursivePartition(node + m_nodes[node].childOffset + quadrant, childBox, scratch,
                           level + 1);
    }
}

// A counting sort, which keeps the order of the points within each quadrant.
void Quadtree::partition(size_t node, const BoundingBox& box, Scratch& scratch)
{
    const ToolpathPoint middle = middleOf(box);
    const int begin = m_nodes[node].begin;
    const int end = m_nodes[node].end;

    std::array<int, 4> counts{};
    for (int position = begin; position < end; ++position)
        ++counts[locate(scratch.points[m_pointOrder[position]], middle)];

    // Taken before the children are added: a root alone in the array gets offset 1 and the
    // children 1 to 4. The offset of a split node is thus never 0, which marks a leaf.
    m_nodes[node].childOffset = static_cast<int>(m_nodes.size() - node);
    std::array<int, 4> nextFree{};
    // With begin 10 and counts 2, 0, 1 and 3, the quadrants start at 10, 12, 12 and 13.
    for (int quadrant = 0, first = begin; quadrant < 4; first += counts[quadrant++]) {
        nextFree[quadrant] = first;
        m_nodes.push_back({first, first + counts[quadrant]});
    }

    for (int position = begin; position < end; ++position) {
        const int index = m_pointOrder[position];
        scratch.sorted[nextFree[locate(scratch.points[index], middle)]++] = index;
    }
    std::copy(scratch.sorted.begin() + begin, scratch.sorted.begin() + end,
              m_pointOrder.begin() + begin);
}

QuadtreeIterator Quadtree::getRoot() const
{
    return {m_nodes.data(), m_box};
}

hyLinear::Point2 Quadtree::getVertex(size_t index) const
{
    for (const Toolpath& toolpath : m_group) {
        if (index < toolpath.size())
            return toolpath.getPoint2D(index);
        index -= toolpath.size();
    }
    return {};
}

void Quadtree::getSubBox(int quadrant, const BoundingBox& box, BoundingBox& out)
{
    const ToolpathPoint middle = middleOf(box);
    const bool highX = quadrant & 1;
    const bool highY = quadrant & 2;
    // The middle is worked out and the new box built before the assignment, so `out` may be `box`
    // itself, as it is in descend.
    out = BoundingBox(ToolpathPoint(highX ? middle.x : box.min.x, highY ? middle.y : box.min.y),
                      ToolpathPoint(highX ? box.max.x : middle.x, highY ? box.max.y : middle.y));
}

// Sorts by the dot product of each quadrant's corner with the direction. For (-1, 0, 0) the keys
// are 1, -1, 1, -1 and the order is 1, 3, 0, 2, as ties keep the order of their numbers.
void Quadtree::getNodeOrdering(const hyLinear::Vector& direction, int* out)
{
    const auto keyOf = [&](int quadrant) {
        const hyLinear::Vector corner(quadrant & 1 ? 1 : -1, quadrant & 2 ? 1 : -1, 0);
        return corner.x * direction.x + corner.y * direction.y + corner.z * direction.z;
    };
    std::iota(out, out + 4, 0);
    std::stable_sort(out, out + 4, [&](int a, int b) { return keyOf(a) < keyOf(b); });
}

bool QuadtreeIterator::descend(int quadrant)
{
    if (!node || node->isLeaf() || quadrant < 0 || quadrant > 3)
        return false;
    Quadtree::getSubBox(quadrant, box, box);
    node = &node->child(quadrant);
    return true;
}

void QuadtreeIntersectIt::reset(const Quadtree& tree, const BoundingBox& query)
{
    m_query = query;
    m_pending.clear();
    const QuadtreeIterator root = tree.getRoot();
    if (query.intersects2D(root.box))
        m_pending.push_back(root);
    descendToLeaf();
}

void QuadtreeIntersectIt::next()
{
    if (!valid())
        return;
    m_pending.pop_back();
    descendToLeaf();
}

void QuadtreeIntersectIt::descendToLeaf()
{
    while (valid() && !get().node->isLeaf()) {
        // A copy, because the pop destroys the element that get() refers to.
        const QuadtreeIterator parent = get();
        m_pending.pop_back();
        // Pushed from last to first, so that quadrant 0 ends on top and is visited first. When no
        // child meets the query, the loop goes on with the next pending node.
        for (int quadrant = 3; quadrant >= 0; --quadrant) {
            QuadtreeIterator child = parent;
            child.descend(quadrant);
            if (m_query.intersects2D(child.box))
                m_pending.push_back(child);
        }
    }
}

} // namespace zoTLP
