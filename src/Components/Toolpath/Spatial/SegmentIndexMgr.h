// The segments that touch one leaf of a quadtree, in the order in which they were added.
#pragma once

#include "Toolpath/Spatial/IndexedSegment.h"

#include <cstdint>
#include <cstring>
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
            const Block& block = m_blocks[first / kLanes];
            std::int32_t isNear[kLanes];
            for (size_t lane = 0; lane < kLanes; ++lane)
                isNear[lane] = probe.mayTouchSegment(block.x0[lane], block.y0[lane], block.x1[lane],
                                                     block.y1[lane]);
            if (std::memcmp(isNear, kNoLane, sizeof isNear) == 0)
                continue;
            for (size_t lane = 0; lane < kLanes && first + lane < m_size; ++lane) {
                if (isNear[lane] && accepts(block.get(lane)))
                    return block.get(lane);
            }
        }
        return std::nullopt;
    }

private:
    static constexpr size_t kLanes = 4;
    static constexpr std::int32_t kNoLane[kLanes] = {};

    // Ordering a layer spends most of its time in `find`. Laid out like this, the compiler tests a
    // whole block with one set of vector instructions.
    struct Block {
        IndexedSegment get(size_t lane) const
        {
            return {x0[lane], y0[lane], x1[lane], y1[lane], toolpath[lane], segment[lane]};
        }
        void set(size_t lane, const IndexedSegment& value)
        {
            x0[lane] = value.x0;
            y0[lane] = value.y0;
            x1[lane] = value.x1;
            y1[lane] = value.y1;
            toolpath[lane] = value.toolpath;
            segment[lane] = value.segment;
        }

        float x0[kLanes], y0[kLanes], x1[kLanes], y1[kLanes];
        int toolpath[kLanes], segment[kLanes];
    };

    std::vector<Block> m_blocks;
    size_t m_size = 0;
};

} // namespace zoTLP
