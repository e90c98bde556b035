// Finds the pixels of a grid that a triangle covers or a segment crosses. Corners have x and y from
// 0 to 1 over the grid and may lie outside it; z is ignored. Only pixels of the grid are reported.
// A scan stops, and returns false, when its callback returns false. Converters hold no state
// between scans, so threads may share one.
#pragma once

#include "Keel/Linear/Line.h"
#include "Keel/Linear/Range.h"
#include "Shapes/Mesh/MeshSequence.h"

#include <algorithm>

namespace hyGeom {

class ScanGrid {
public:
    // A pixel's sample point lies `sampleOffset` pixels from its low corner.
    ScanGrid(int numColumns, int numRows, double sampleOffset = 0.5)
        : m_size{numColumns, numRows}, m_sampleOffset(sampleOffset)
    {}

protected:
    hyLinear::Point2 inPixels(const MeshVertex& corner) const
    {
        return {double(corner.x) * m_size[0], double(corner.y) * m_size[1]};
    }
    hyLinear::Point2 samplePoint(int column, int row) const
    {
        return {column + m_sampleOffset, row + m_sampleOffset};
    }
    // The column (axis 0) or row (axis 1) of a coordinate, or the nearest one of the grid.
    int pixelAt(double coordinate, int axis) const
    {
        return int(std::max(0.0, std::min(coordinate, m_size[axis] - 1.0)));
    }

    int m_size[2];
    double m_sampleOffset;
};

class MeshScanConverter : public ScanGrid {
public:
    using ScanGrid::ScanGrid;

    // Calls visit(column, row, float u, float v) for each sample point in the triangle, of either
    // winding; u and v weigh b and c. A sample on a shared edge or vertex belongs to one triangle.
    template <class Visit>
    bool scan(const MeshVertex& a, const MeshVertex& b, const MeshVertex& c, Visit visit) const
    {
        const Corners corners{inPixels(a), inPixels(b), inPixels(c)};
        const double area = cross2(corners[1] - corners[0], corners[2] - corners[0]);
        if (!std::isnormal(area) || m_size[0] <= 0 || m_size[1] <= 0)
            return true;

        const auto [low, high] = std::minmax({corners[0].y, corners[1].y, corners[2].y});
        for (int row = pixelAt(low, 1), lastRow = pixelAt(high, 1); row <= lastRow; ++row) {
            const hyLinear::Range1d span = spanAt(corners, row + m_sampleOffset);
            for (int column = pixelAt(span.min, 0), last = pixelAt(span.max, 0);
                 !span.isEmpty() && column <= last; ++column) {
                double weights[3];
                if (covers(corners, area, samplePoint(column, row), weights) &&
                    !visit(column, row, float(weights[1] / area), float(weights[2] / area)))
                    return false;
            }
        }
        return true;
    }

private:
    using Corners = std::array<hyLinear::Point2, 3>;

    static hyLinear::Range1d spanAt(const Corners& corners, double y)
    {
        hyLinear::Range1d span;
        for (int i = 0; i < 3; ++i) {
            const hyLinear::Point2 &from = corners[i], &to = corners[(i + 1) % 3];
            if (from.y == y)
                span.include(from.x);
            else if ((from.y < y) != (to.y < y))
                span.include(from.x + (to.x - from.x) * (y - from.y) / (to.y - from.y));
        }
        return span;
    }

    // Measured from the sample, an edge's weight is exactly opposite in its two triangles. A sample
    // on the edge goes to the triangle in which the edge heads down, or right if it is level.
    static bool covers(const Corners& corners, double area, const hyLinear::Point2& sample,
                       double weights[3])
    {
        const double winding = area > 0 ? 1 : -1;
        for (int i = 0; i < 3; ++i) {
            const hyLinear::Point2 &from = corners[(i + 1) % 3], &to = corners[(i + 2) % 3];
            weights[i] = cross2(from - sample, to - sample);
            const double tieBreak = from.y != to.y ? from.y - to.y : to.x - from.x;
            if (winding * (weights[i] != 0 ? weights[i] : tieBreak) < 0)
                return false;
        }
        return true;
    }
};

class LineScanConverter : public ScanGrid {
public:
    using ScanGrid::ScanGrid;

    // Calls visit(column, row, double t) for each crossed pixel, from a (t = 0) to b (t = 1).
    // Within the pixel, t is where the segment comes nearest to the sample point.
    template <class Visit>
    bool scan(const MeshVertex& a, const MeshVertex& b, Visit visit) const
    {
        const hyLinear::ParamLine2 segment(inPixels(a), inPixels(b));
        const hyLinear::Range1d inside = clipToGrid(segment);
        if (inside.isEmpty())
            return true;

        const hyLinear::Point2 entry = segment.eval(inside.min);
        int pixel[2] = {pixelAt(entry.x, 0), pixelAt(entry.y, 1)};
        for (double enter = inside.min;;) {
            const double exits[2] = {exitAlong(segment, 0, pixel[0]),
                                     exitAlong(segment, 1, pixel[1])};
            const int axis = exits[1] < exits[0];
            const double leave = std::clamp(exits[axis], enter, inside.max);
            const double nearest = segment.projectParam(samplePoint(pixel[0], pixel[1]));
            if (!visit(pixel[0], pixel[1], std::clamp(nearest, enter, leave)))
                return false;

            pixel[axis] += segment.direction[axis] > 0 ? 1 : -1;
            if (leave >= inside.max || pixel[axis] < 0 || pixel[axis] >= m_size[axis])
                return true;
            enter = leave;
        }
    }

private:
    static double exitAlong(const hyLinear::ParamLine2& segment, int axis, int pixel)
    {
        const double step = segment.direction[axis];
        return step == 0 ? HUGE_VAL : (pixel + (step > 0) - segment.origin[axis]) / step;
    }

    hyLinear::Range1d clipToGrid(const hyLinear::ParamLine2& segment) const
    {
        hyLinear::Range1d inside(0, 1);
        for (int axis = 0; axis < 2; ++axis) {
            const double start = segment.origin[axis], step = segment.direction[axis];
            if (!std::isfinite(step) || m_size[axis] <= 0 ||
                (step == 0 && (start < 0 || start > m_size[axis])))
                return {};
            if (step != 0) {
                const auto [enter, leave] =
                    std::minmax({-start / step, (m_size[axis] - start) / step});
                inside = {std::max(inside.min, enter), std::min(inside.max, leave)};
            }
        }
        return inside;
    }
};

} // namespace hyGeom
