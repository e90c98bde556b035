/*
 * Lists, for each leaf of the tree, the segments that touch it. A query with the segment's box
 * finds candidate leaves, and an exact test picks from them. With threads, each job fills lists of
 * its own, which are then joined in job order; without, one pass writes straight into the result.
 */
#include "Toolpath/Spatial/QuadtreeToolpaths.h"

namespace zoTLP {
namespace {

BoundingBox boxOf(const IndexedSegment& segment)
{
    BoundingBox box(segment.from(), segment.from());
    box.extend(segment.to());
    return box;
}

bool liesStrictlyWithin(const BoundingBox& inner, const BoundingBox& outer)
{
    return inner.min.x > outer.min.x && inner.min.y > outer.min.y && inner.max.x < outer.max.x &&
           inner.max.y < outer.max.y;
}

} // namespace

void ToolpathGroupPartitionAlg::initialize(int jobCount)
{
    m_jobLists.assign(jobCount, {});
}

// Needs initialize with the same job count first. Each job writes only to its own entry of
// m_jobLists, so the jobs need no lock.
void ToolpathGroupPartitionAlg::threadFunc(int job, int jobCount)
{
    const hyUtil::JobRange chunk(m_group.size(), job, jobCount);
    processToolpaths(chunk.begin, chunk.end, m_jobLists[job]);
}

void ToolpathGroupPartitionAlg::processToolpaths(size_t first, size_t last,
                                                 LeafSegments& lists) const
{
    lists.resize(m_tree.leafCount());
    QuadtreeIntersectIt leaves;
    // Most segments of a loop lie in the same leaf as the one before, which spares the descent.
    QuadtreeIterator lastLeaf;

    for (size_t t = first; t < last; ++t) {
        for (size_t s = 0; s + 1 < m_group[t].size(); ++s) {
            const IndexedSegment segment = IndexedSegment::of(m_group[t], t, s);
            const BoundingBox box = boxOf(segment);
            // Leaves share nothing but borders, so a segment strictly inside one touches no other.
            // Before the first hit the box of lastLeaf is a single point, which holds nothing
            // strictly, so its null node is not read.
            if (liesStrictlyWithin(box, lastLeaf.box)) {
                lists[lastLeaf.node->leafNumber].add(segment);
                continue;
            }

            const ToolpathPoint from = segment.from();
            const ToolpathPoint to = segment.to();
            for (leaves.reset(m_tree, box); leaves.valid(); leaves.next()) {
                // The box of a slanted segment can meet leaves that the segment itself misses: in
                // a square from 0 to 4, the one from (0, 1) to (3, 4) passes quadrant 1 by.
                if (intersects(leaves.get().box, from.getCoordXYZ(), to.getCoordXYZ())) {
                    lastLeaf = leaves.get();
                    lists[lastLeaf.node->leafNumber].add(segment);
                }
            }
        }
    }
}

void ToolpathGroupPartitionAlg::get(QuadtreeToolpaths& result) const
{
    result.nodeSegments.resize(m_tree.leafCount());
    for (const LeafSegments& lists : m_jobLists) {
        for (size_t leaf = 0; leaf < lists.size(); ++leaf) {
            for (size_t i = 0; i < lists[leaf].size(); ++i)
                result.nodeSegments[leaf].add(lists[leaf][i]);
        }
    }
}

void computeQuadtreeToolpaths(const ToolpathGroup& group, const Quadtree& tree,
                              QuadtreeToolpaths& result, bool threaded)
{
    ToolpathGroupPartitionAlg algorithm(group, tree);
    if (threaded) {
        hyUtil::ThreadPool::get().run(algorithm);
        algorithm.get(result);
    } else {
        algorithm.processToolpaths(0, group.size(), result.nodeSegments);
    }
}

} // namespace zoTLP
