// Finds the segments of a fixed toolpath group that a probe meets, among those that share a square
// cell with it.
//
// Each segment is listed in the cells that lie near its line, and a query walks only the cells
// near the probe's line: on a layer of dense fills, a short travel looks at the few segments
// around it rather than at every segment of each leaf of a tree that its box touches.
#pragma once

#include "Toolpath/Model/ToolpathGroup.h"
#include "Toolpath/Spatial/IndexedSegment.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

namespace zoTLP {

class SegmentCells {
public:
    explicit SegmentCells(const ToolpathGroup& group);

    // For a predicate that only accepts segments within the probe's reach: the first segment that
    // passes the probe's quick test and that `accepts` agrees to, roughly from the probe's start
    // onwards. Every segment within reach is offered, some more than once.
    template <class Predicate>
    std::optional<IndexedSegment> findTouching(const SegmentProbe& probe,
                                               const Predicate& accepts) const
    {
        std::optional<IndexedSegment> found;
        const ToolpathPoint from = probe.start();
        const ToolpathPoint to = probe.end();
        forEachCellNear(from.x, from.y, to.x, to.y, [&](std::size_t cell) {
            for (std::uint32_t block = m_firstBlock[cell]; block < m_firstBlock[cell + 1];
                 ++block) {
                if ((found = m_blocks[block].find(probe, accepts)))
                    return false;
            }
            return true;
        });
        return found;
    }

private:
    // Calls `visit` with each cell that holds a point nearer the segment than the margin, row by
    // row and within a row cell by cell, from the end at (x0, y0) onwards, until it returns false.
    template <class Visit>
    void forEachCellNear(double x0, double y0, double x1, double y1, Visit visit) const;

    std::ptrdiff_t rowOf(double y) const;
    std::ptrdiff_t columnOf(double x) const;
    static std::ptrdiff_t cellAt(double cells, std::ptrdiff_t count);

    double m_left = 0;
    double m_bottom = 0;
    double m_cellSize = 1;
    double m_cellsPerUnit = 1;
    std::ptrdiff_t m_columns = 0;
    std::ptrdiff_t m_rows = 0;
    std::vector<std::uint32_t> m_firstBlock; // by cell, and one past the last
    // A lane that holds no segment has no number for a coordinate, which no probe touches.
    std::vector<SegmentBlock> m_blocks;
};

template <class Visit>
void SegmentCells::forEachCellNear(double x0, double y0, double x1, double y1, Visit visit) const
{
    // Well above the rounding of single precision on a print bed, and above the slack of a probe.
    constexpr double kMargin = 1e-4; // cm
    if (m_rows == 0)
        return;
    const double lowY = std::min(y0, y1);
    const double highY = std::max(y0, y1);
    const double lowX = std::min(x0, x1) - kMargin;
    const double highX = std::max(x0, x1) + kMargin;
    const std::ptrdiff_t firstRow = rowOf(lowY - kMargin);
    const std::ptrdiff_t lastRow = rowOf(highY + kMargin);
    const bool upwards = y1 >= y0;
    const bool rightwards = x1 >= x0;
    const double slope = y1 != y0 ? (x1 - x0) / (y1 - y0) : 0;
    for (std::ptrdiff_t step = 0; step <= lastRow - firstRow; ++step) {
        const std::ptrdiff_t row = upwards ? firstRow + step : lastRow - step;
        // The stretch of the line within the row, widened by the margin both ways.
        double left = lowX;
        double right = highX;
        if (y1 != y0) {
            const double bandLow = m_bottom + double(row) * m_cellSize - kMargin;
            const double bandHigh = bandLow + m_cellSize + 2 * kMargin;
            double yFrom = std::max(bandLow, lowY);
            double yTo = std::min(bandHigh, highY);
            if (yFrom > yTo)
                yFrom = yTo = bandLow > highY ? highY : lowY;
            const double xFrom = x0 + (yFrom - y0) * slope;
            const double xTo = x0 + (yTo - y0) * slope;
            left = std::max(left, std::min(xFrom, xTo) - kMargin);
            right = std::min(right, std::max(xFrom, xTo) + kMargin);
        }
        const std::ptrdiff_t firstColumn = columnOf(left);
        const std::ptrdiff_t lastColumn = columnOf(right);
        for (std::ptrdiff_t across = 0; across <= lastColumn - firstColumn; ++across) {
            const std::ptrdiff_t column = rightwards ? firstColumn + across : lastColumn - across;
            if (!visit(std::size_t(row * m_columns + column)))
                return;
        }
    }
}

inline std::ptrdiff_t SegmentCells::rowOf(double y) const
{
    return cellAt((y - m_bottom) * m_cellsPerUnit, m_rows);
}

inline std::ptrdiff_t SegmentCells::columnOf(double x) const
{
    return cellAt((x - m_left) * m_cellsPerUnit, m_columns);
}

// The cell that lies `cells` cells on from the first of `count`: beyond them, the nearest; for no
// number, the first. A number of at least one is cut down to a whole one by the conversion, which
// costs less than rounding it down first.
inline std::ptrdiff_t SegmentCells::cellAt(double cells, std::ptrdiff_t count)
{
    if (!(cells >= 1))
        return 0;
    return cells < double(count - 1) ? std::ptrdiff_t(cells) : count - 1;
}

} // namespace zoTLP
