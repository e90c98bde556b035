#include "Toolpath/Spatial/SegmentGrid.h"

#include <cmath>

namespace zoTLP {
namespace {

// A few beads wide: the segments that arrive late are the short joins between fill lines.
constexpr double kCellSize = 0.25; // cm
constexpr double kMaxCellNumber = 1e9;

} // namespace

SegmentGrid::Span SegmentGrid::spanOf(float low, float high)
{
    const double first = std::floor(low / kCellSize);
    const double count = std::floor(high / kCellSize) - first + 1;
    if (!(count < kCellsPerSide && std::abs(first) < kMaxCellNumber))
        return {0, kCellsPerSide};
    return {static_cast<unsigned>(static_cast<int>(first)), static_cast<unsigned>(count)};
}

bool SegmentGrid::mayTouchCell(const SegmentProbe& probe, unsigned column, unsigned row)
{
    const double x = static_cast<int>(column) * kCellSize;
    const double y = static_cast<int>(row) * kCellSize;
    return probe.mayTouchBox(float(x), float(y), float(x + kCellSize), float(y + kCellSize));
}

void SegmentGrid::add(const IndexedSegment& segment)
{
    if (m_newestEntry.empty())
        m_newestEntry.assign(kCellsPerSide * kCellsPerSide, -1);

    const Span rows = spanOf(std::min(segment.y0, segment.y1), std::max(segment.y0, segment.y1));
    const Span columns = spanOf(std::min(segment.x0, segment.x1), std::max(segment.x0, segment.x1));
    // A long diagonal join would crowd every cell of its box. Where the cells stand for squares
    // of the plane, it goes only into those that its line crosses: a probe that touches it
    // touches it in one of them, and that cell lies in the probe's own box.
    const SegmentProbe line(segment.from(), segment.to());
    const bool placed = rows.count < kCellsPerSide && columns.count < kCellsPerSide;
    for (unsigned row = 0; row < rows.count; ++row) {
        for (unsigned column = 0; column < columns.count; ++column) {
            if (placed && !mayTouchCell(line, columns.first + column, rows.first + row))
                continue;
            int& newest = m_newestEntry[cellAt(columns.first + column, rows.first + row)];
            m_entries.push_back({segment, newest});
            newest = static_cast<int>(m_entries.size()) - 1;
        }
    }
}

} // namespace zoTLP
