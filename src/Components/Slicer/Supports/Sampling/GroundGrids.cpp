/*
 * Both grids come from one routine that fills rows from the low corner of the grown footprint, at
 * height 0; they differ only in row distance and shift.
 */
#include "Slicer/Supports/Sampling/GroundGrids.h"

#include "Slicer/Supports/Sampling/Candidates.h"

namespace zoSLC {
namespace {

using namespace hyLinear;

std::vector<Point> lattice(const Range3d& range, double margin, double spacing, double rowPitch,
                           double evenRowShift)
{
    std::vector<Point> points;
    if (!isUsableSpacing(spacing) || range.isEmpty())
        return points;

    Range2d area{Point2(range.min), Point2(range.max)};
    area.grow(margin);
    // A grown width of 10 and a spacing of 3 give 4 columns, at 0, 3, 6 and 9; a width of 9 gives
    // 3, with none on the far edge.
    const double columns = std::ceil(area.size().x / spacing);
    const double rows = std::ceil(area.size().y / rowPitch);
    for (int row = 0; row < rows; ++row) {
        const double shift = row % 2 == 0 ? evenRowShift : 0;
        for (int column = 0; column < columns; ++column)
            points.emplace_back(area.min.x + column * spacing + shift, area.min.y + row * rowPitch,
                                0);
    }
    return points;
}

} // namespace

void sampleGroundRegularGrid(const Range3d& range, double margin, double spacing,
                             std::vector<Point>& out)
{
    out = lattice(range, margin, spacing, spacing, 0);
}

void sampleGroundHexGrid(const Range3d& range, double margin, double spacing,
                         std::vector<Point>& out)
{
    // Rows are the height of an equilateral triangle apart, so with the shift an inner point's six
    // neighbours are all one spacing away.
    out = lattice(range, margin, spacing, std::sqrt(3.0) * spacing * 0.5, 0.5 * spacing);
}

} // namespace zoSLC
