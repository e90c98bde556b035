// Hangs the segments of a toolpath group on the leaves of a quadtree over the same group.
#pragma once

#include "Keel/Thread/ThreadPool.h"
#include "Toolpath/Spatial/Quadtree.h"
#include "Toolpath/Spatial/SegmentIndexMgr.h"

#include <vector>

namespace zoTLP {

// By leaf number: the segments that touch the leaf or its border, by ascending toolpath and
// segment.
using LeafSegments = std::vector<SegmentIndexMgr>;

struct QuadtreeToolpaths {
    LeafSegments nodeSegments;
};

// Appends to `result`. The lists are the same with and without threads.
void computeQuadtreeToolpaths(const ToolpathGroup& group, const Quadtree& tree,
                              QuadtreeToolpaths& result, bool threaded);

// Each job takes a contiguous chunk of the toolpaths, so that the jobs' lists need no sorting.
class ToolpathGroupPartitionAlg : public hyUtil::ThreadedAlg {
public:
    ToolpathGroupPartitionAlg(const ToolpathGroup& group, const Quadtree& tree)
        : m_group(group), m_tree(tree)
    {}

    void initialize(int jobCount) override;
    void threadFunc(int job, int jobCount) override;

    // Assigns the segments of the toolpaths [first, last).
    void processToolpaths(size_t first, size_t last, LeafSegments& lists) const;
    // Appends what the jobs found, in job order.
    void get(QuadtreeToolpaths& result) const;

private:
    const ToolpathGroup& m_group;
    const Quadtree& m_tree;
    std::vector<LeafSegments> m_jobLists;
};

} // namespace zoTLP
