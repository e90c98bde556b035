// Answers, many times over, whether a segment meets anything in a toolpath group. What counts as
// meeting is up to the caller's predicate; the index only spares it the segments that are far away.
//
// Queries may run side by side, but not beside `append`.
#pragma once

#include "Toolpath/Spatial/QuadtreeToolpaths.h"
#include "Toolpath/Spatial/SegmentGrid.h"

#include <functional>

namespace zoTLP {

class SpatialIndex : public hy::ReferenceCount {
public:
    // Gets the query and its two point indices, then a toolpath of the index and two of its own.
    using Predicate =
        std::function<bool(const Toolpath&, size_t, size_t, const Toolpath&, size_t, size_t)>;

    // The group must outlive the index unchanged. With `pointsPerLeaf` 0 the limit is derived from
    // the number of points.
    SpatialIndex(const ToolpathGroup& group, int pointsPerLeaf, bool threaded);

    // The toolpaths take part in every later query.
    void append(ToolpathGroup group);

    // Offers every appended segment, then the segments of each leaf under the box of the two
    // points, once for each leaf that holds them, until the predicate accepts one.
    bool doesIntersectCustom(const Toolpath& toolpath, size_t first, size_t last,
                             const Predicate& predicate) const;
    bool doesIntersectAppended(const Toolpath& toolpath, size_t first, size_t last,
                               const Predicate& predicate) const;

    // The fast query, for a predicate that only accepts segments that touch the probe: it is
    // offered little else, roughly from the probe's start onwards. Gives the segment that it
    // accepts.
    template <class SegmentPredicate>
    std::optional<IndexedSegment> findTouching(const SegmentProbe& probe,
                                               const SegmentPredicate& accepts) const
    {
        if (const auto found = m_appendedGrid.find(probe, accepts))
            return found;
        const QuadtreeIterator root = m_tree.getRoot();
        const Quadtree::Node* node = root.node;
        float lowX = root.box.min.x, lowY = root.box.min.y;
        float highX = root.box.max.x, highY = root.box.max.y;
        // While the probe's box lies on one side of both middle lines, no other quadrant passes
        // the test of boxes, so there is only one way down.
        while (!node->isLeaf()) {
            const float middleX = (lowX + highX) * 0.5f;
            const float middleY = (lowY + highY) * 0.5f;
            const bool isHighX = probe.minX > middleX;
            const bool isHighY = probe.minY > middleY;
            if (!(isHighX || probe.maxX < middleX) || !(isHighY || probe.maxY < middleY))
                break;
            (isHighX ? lowX : highX) = middleX;
            (isHighY ? lowY : highY) = middleY;
            if (!probe.mayTouchBox(lowX, lowY, highX, highY))
                return std::nullopt;
            node = &node->child((isHighX ? 1 : 0) + (isHighY ? 2 : 0));
        }
        return findBelow(*node, lowX, lowY, highX, highY, probe, accepts);
    }

    int pointsPerLeaf() const { return m_pointsPerLeaf; }

    static size_t getTotalPointCount(const ToolpathGroup& group);
    static BoundingBox range2dToBoundingBox(const hyLinear::Range2d& range);
    // Widens a range that is flat in x or y by 1 on both sides of that axis.
    static hyLinear::Range2d makBoundsIndexable(const hyLinear::Range2d& range);
    static hyLinear::Range2d computeBounds(const hyLinear::Point2& a, const hyLinear::Point2& b);

private:
    template <class SegmentPredicate>
    std::optional<IndexedSegment> findBelow(const Quadtree::Node& node, float lowX, float lowY,
                                            float highX, float highY, const SegmentProbe& probe,
                                            const SegmentPredicate& accepts) const
    {
        if (node.isLeaf())
            return m_leaves.nodeSegments[node.leafNumber].find(probe, accepts);
        const float xs[] = {lowX, (lowX + highX) * 0.5f, highX};
        const float ys[] = {lowY, (lowY + highY) * 0.5f, highY};
        for (int step = 0; step < 4; ++step) {
            const int quadrant = step ^ probe.firstQuadrant();
            const float* x = xs + (quadrant & 1);
            const float* y = ys + (quadrant >> 1);
            if (!probe.mayTouchBox(x[0], y[0], x[1], y[1]))
                continue;
            if (const auto found =
                    findBelow(node.child(quadrant), x[0], y[0], x[1], y[1], probe, accepts))
                return found;
        }
        return std::nullopt;
    }

    const ToolpathGroup& m_group;
    int m_pointsPerLeaf;
    Quadtree m_tree;
    QuadtreeToolpaths m_leaves;
    ToolpathGroup m_appended;
    SegmentGrid m_appendedGrid;
};

} // namespace zoTLP
