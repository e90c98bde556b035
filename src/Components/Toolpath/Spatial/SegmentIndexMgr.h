// The segments that touch one leaf of a quadtree, in the order in which they were added.
#pragma once

#include "Toolpath/Spatial/IndexedSegment.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace zoTLP {

class SegmentIndexMgr {
public:
    size_t size() const { return m_size; }
    IndexedSegment operator[](size_t i) const { return m_blocks[i / kLanes].get(i % kLanes); }

    void add(const IndexedSegment& segment)
    {
        if (m_size % kLanes == 0)
            m_blocks.emplace_back();
        m_blocks.back().set(m_size++ % kLanes, segment);
    }

    // The first segment that the probe may touch and that `accepts` agrees to.
    template <class Predicate>
    std::optional<IndexedSegment> find(const SegmentProbe& probe, const Predicate& accepts) const
    {
        for (size_t first = 0; first < m_size; first += kLanes) {
            if (const auto found =
                    m_blocks[first / kLanes].find(probe, accepts, std::min(kLanes, m_size - first)))
                return found;
        }
        return std::nullopt;
    }

private:
    static constexpr size_t kLanes = SegmentBlock::kLanes;

    std::vector<SegmentBlock> m_blocks;
    size_t m_size = 0;
};

} // namespace zoTLP
