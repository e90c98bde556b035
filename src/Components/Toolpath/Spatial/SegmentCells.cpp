#include "Toolpath/Spatial/SegmentCells.h"

#include <limits>

namespace zoTLP {
namespace {

// Segments that start in a cell, on average. A long segment lies in several cells, and a probe
// looks at some cells beside its line: with fewer segments to a cell, walking the cells would cost
// more than the segments that it rules out.
constexpr double kSegmentsPerCell = 8;
constexpr double kMaxCells = 1 << 22;
constexpr std::size_t kLanes = SegmentBlock::kLanes;

} // namespace

SegmentCells::SegmentCells(const ToolpathGroup& group)
{
    std::vector<IndexedSegment> segments;
    for (std::size_t path = 0; path < group.size(); ++path) {
        for (std::size_t i = 0; i + 1 < group[path].size(); ++i)
            segments.push_back(IndexedSegment::of(group[path], path, i));
    }
    if (segments.empty())
        return;

    double left = segments.front().x0, right = left;
    double bottom = segments.front().y0, top = bottom;
    for (const IndexedSegment& segment : segments) {
        left = std::min({left, double(segment.x0), double(segment.x1)});
        right = std::max({right, double(segment.x0), double(segment.x1)});
        bottom = std::min({bottom, double(segment.y0), double(segment.y1)});
        top = std::max({top, double(segment.y0), double(segment.y1)});
    }
    const double width = right - left;
    const double height = top - bottom;
    m_rows = m_columns = 1;
    if (std::isfinite(width) && std::isfinite(height)) {
        const double cells = std::clamp(double(segments.size()) / kSegmentsPerCell, 1.0, kMaxCells);
        const double area = width * height;
        const double size = area > 0 ? std::sqrt(area / cells) : std::max(width, height) / cells;
        if (size > 0) {
            m_cellSize = size;
            m_left = left;
            m_bottom = bottom;
            m_columns = std::ptrdiff_t(std::min(std::floor(width / size) + 1, kMaxCells));
            m_rows = std::ptrdiff_t(std::min(std::floor(height / size) + 1, kMaxCells));
        }
    }
    // Otherwise all lie in one cell, which every probe looks at.
    m_cellsPerUnit = 1 / m_cellSize;

    // Counted first, then filled in, so that the segments of a cell lie side by side.
    const std::size_t cells = std::size_t(m_rows * m_columns);
    std::vector<std::uint32_t> counts(cells, 0);
    for (const IndexedSegment& segment : segments)
        forEachCellNear(segment.x0, segment.y0, segment.x1, segment.y1, [&](std::size_t cell) {
            ++counts[cell];
            return true;
        });
    m_firstBlock.assign(cells + 1, 0);
    for (std::size_t cell = 0; cell < cells; ++cell)
        m_firstBlock[cell + 1] = m_firstBlock[cell] + (counts[cell] + kLanes - 1) / kLanes;

    constexpr float kNone = std::numeric_limits<float>::quiet_NaN();
    SegmentBlock empty;
    for (std::size_t lane = 0; lane < kLanes; ++lane)
        empty.set(lane, {kNone, kNone, kNone, kNone, -1, -1});
    m_blocks.assign(m_firstBlock.back(), empty);
    std::fill(counts.begin(), counts.end(), 0);
    for (const IndexedSegment& segment : segments)
        forEachCellNear(segment.x0, segment.y0, segment.x1, segment.y1, [&](std::size_t cell) {
            const std::uint32_t at = counts[cell]++;
            m_blocks[m_firstBlock[cell] + at / kLanes].set(at % kLanes, segment);
            return true;
        });
}

} // namespace zoTLP
