// Finds segments by place while more keep arriving, without knowing where they will lie.
//
// The plane is cut into square cells and wrapped around a fixed number of them, so far-apart
// segments may share a cell. That only adds candidates, which callers test anyway.
#pragma once

#include "Toolpath/Spatial/IndexedSegment.h"

#include <optional>
#include <vector>

namespace zoTLP {

class SegmentGrid {
public:
    void add(const IndexedSegment& segment);

    // The first segment that the probe may touch and that `accepts` agrees to.
    template <class Predicate>
    std::optional<IndexedSegment> find(const SegmentProbe& probe, const Predicate& accepts) const
    {
        if (m_entries.empty())
            return std::nullopt;
        const Span rows = spanOf(probe.minY, probe.maxY);
        const Span columns = spanOf(probe.minX, probe.maxX);
        // Within one turn of the wrapping, each cell stands for one square of the plane, and what
        // the probe touches lies in a square that its line crosses.
        const bool placed = rows.count < kCellsPerSide && columns.count < kCellsPerSide;
        for (unsigned row = 0; row < rows.count; ++row) {
            for (unsigned column = 0; column < columns.count; ++column) {
                if (placed && !mayTouchCell(probe, columns.first + column, rows.first + row))
                    continue;
                int entry = m_newestEntry[cellAt(columns.first + column, rows.first + row)];
                for (; entry >= 0; entry = m_entries[entry].older) {
                    const IndexedSegment& segment = m_entries[entry].segment;
                    if (probe.mayTouchSegment(segment.x0, segment.y0, segment.x1, segment.y1) &&
                        accepts(segment))
                        return segment;
                }
            }
        }
        return std::nullopt;
    }

private:
    static constexpr unsigned kCellsPerSide = 64;

    struct Span {
        unsigned first;
        unsigned count;
    };
    struct Entry {
        IndexedSegment segment;
        int older; // the cell's previous entry, or -1
    };

    // `first` is the number of the lowest cell, wrapped to unsigned.
    static Span spanOf(float low, float high);
    static bool mayTouchCell(const SegmentProbe& probe, unsigned column, unsigned row);
    static unsigned cellAt(unsigned column, unsigned row)
    {
        return row % kCellsPerSide * kCellsPerSide + column % kCellsPerSide;
    }

    std::vector<int> m_newestEntry;
    std::vector<Entry> m_entries;
};

} // namespace zoTLP
