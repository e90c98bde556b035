/*
 * Builds a quadtree over the points of a fixed toolpath group, fills each leaf with nearby
 * segments, and answers queries in two stages: appended toolpaths first, then the leaves under the
 * query's box. Appended toolpaths stay out of the tree; they live in their own list and in a grid
 * that `append` keeps in step with it.
 */
#include "Toolpath/Spatial/SpatialIndex.h"

#include "Keel/Linear/Scalar.h"
#include "Toolpath/Geometry/Extent.h"

namespace zoTLP {
namespace {

constexpr int kMinDerivedPointsPerLeaf = 8;
constexpr int kMaxDerivedPointsPerLeaf = 256;
constexpr double kFlatRangeMargin = 1.0; // cm

// Below this, handing the work to the thread pool takes longer than doing it.
constexpr size_t kMinPointsForThreads = 20000;

// The square root of the point count, held between 8 and 256: 10,000 points give 100, while fewer
// than 64, or none, give 8.
int derivePointsPerLeaf(size_t pointCount)
{
    return std::clamp(static_cast<int>(std::sqrt(static_cast<double>(pointCount))),
                      kMinDerivedPointsPerLeaf, kMaxDerivedPointsPerLeaf);
}

} // namespace

// `m_tree` is built from `m_pointsPerLeaf`, so that member has to stay declared ahead of it.
SpatialIndex::SpatialIndex(const ToolpathGroup& group, int pointsPerLeaf, bool threaded)
    : m_group(group),
      m_pointsPerLeaf(pointsPerLeaf ? pointsPerLeaf
                                    : derivePointsPerLeaf(getTotalPointCount(group))),
      m_tree(group, static_cast<int>(getTotalPointCount(group)),
             range2dToBoundingBox(extentOf(group)), m_pointsPerLeaf)
{
    computeQuadtreeToolpaths(group, m_tree, m_leaves,
                             threaded && m_tree.pointOrder().size() >= kMinPointsForThreads);
}

void SpatialIndex::append(ToolpathGroup group)
{
    for (Toolpath& toolpath : group) {
        // The grid entry carries the number that the toolpath is about to get in `m_appended`, so
        // this has to run before the move below. These numbers start at 0 on their own, apart from
        // those of the group. Writing `s + 1 <` keeps an empty toolpath from wrapping below zero.
        for (size_t s = 0; s + 1 < toolpath.size(); ++s)
            m_appendedGrid.add(IndexedSegment::of(toolpath, m_appended.size(), s));
        m_appended.push_back(std::move(toolpath));
    }
}

bool SpatialIndex::doesIntersectCustom(const Toolpath& toolpath, size_t first, size_t last,
                                       const Predicate& predicate) const
{
    if (doesIntersectAppended(toolpath, first, last, predicate))
        return true;

    // A level query from (0, 5) to (3, 5) searches y from 4 to 6, so its box never has zero
    // height.
    const BoundingBox box =
        range2dToBoundingBox(computeBounds(toolpath.getPoint2D(first), toolpath.getPoint2D(last)));
    for (QuadtreeIntersectIt leaves(m_tree, box); leaves.valid(); leaves.next()) {
        const SegmentIndexMgr& near = m_leaves.nodeSegments[leaves.get().node->leafNumber];
        for (size_t i = 0; i < near.size(); ++i) {
            const Toolpath& other = m_group[near[i].toolpath];
            const size_t s = near[i].segment;
            if (s + 1 < other.size() && predicate(toolpath, first, last, other, s, s + 1))
                return true;
        }
    }
    return false;
}

bool SpatialIndex::doesIntersectAppended(const Toolpath& toolpath, size_t first, size_t last,
                                         const Predicate& predicate) const
{
    // Walks the list rather than the grid, so the predicate is offered distant segments too.
    for (const Toolpath& other : m_appended) {
        for (size_t s = 0; s + 1 < other.size(); ++s) {
            if (predicate(toolpath, first, last, other, s, s + 1))
                return true;
        }
    }
    return false;
}

size_t SpatialIndex::getTotalPointCount(const ToolpathGroup& group)
{
    size_t count = 0;
    for (const Toolpath& toolpath : group)
        count += toolpath.size();
    return count;
}

BoundingBox SpatialIndex::range2dToBoundingBox(const hyLinear::Range2d& range)
{
    if (range.isEmpty())
        return {};
    return {hyLinear::PointFlt(range.min), hyLinear::PointFlt(range.max)};
}

hyLinear::Range2d SpatialIndex::makBoundsIndexable(const hyLinear::Range2d& range)
{
    hyLinear::Range2d result = range;
    for (int axis = 0; axis < 2; ++axis) {
        // Each axis is judged by itself, so a level line grows in y but keeps its x range.
        if (range.max[axis] - range.min[axis] < hyLinear::epsilonTolFlt) {
            result.min[axis] -= kFlatRangeMargin;
            result.max[axis] += kFlatRangeMargin;
        }
    }
    return result;
}

hyLinear::Range2d SpatialIndex::computeBounds(const hyLinear::Point2& a, const hyLinear::Point2& b)
{
    hyLinear::Range2d range;
    range.set(a, b);
    return makBoundsIndexable(range);
}

} // namespace zoTLP
