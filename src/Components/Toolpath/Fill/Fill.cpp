/*
 * Lays a pattern's tile out as a PatternGrid and hands the boundary to it. Both generate and
 * canonicalOnly go through layOutGrid, which turns the range by the fill angle, widens it, asks
 * the subclass for its tile and derives the pitch; without a grid they append nothing. The static
 * helpers at the end work on single polylines and keep no state.
 */
#include "Toolpath/Fill/Fill.h"

#include "Keel/Linear/Scalar.h"
#include "Toolpath/Geometry/Extent.h"
#include "Toolpath/Geometry/PlaneGeometry.h"

#include <algorithm>

using hyLinear::Point2;
using hyLinear::Range2d;
using hyLinear::Vector2;

namespace zoTLP {
namespace {

// On each side of the grid, as a share of its size. Line positions depend on its exact value.
constexpr double kGridMargin = 0.05f;

// Fails for NaN as well, since comparisons with it are false; the sum catches an infinite side.
bool hasExtent(const Range2d& range)
{
    const Vector2 size = range.size();
    return size.x > 0 && size.y > 0 && std::isfinite(size.x + size.y);
}

} // namespace

void Fill::generate(ToolpathGroup& out, ToolpathSpan boundary, const Range2d& range) const
{
    const std::optional<PatternGrid> grid = layOutGrid(range);
    if (!grid)
        return;
    const std::vector<PatternGrid::Piece> pieces = grid->piecesInside(boundary);
    // A group that already holds lines is left to its vector's own growth, as exact reserves on
    // repeated calls could reallocate every time.
    if (out.empty())
        out.toolpaths.reserve(pieces.size());
    for (const PatternGrid::Piece& piece : pieces)
        out.push_back(grid->cut(piece));
}

void Fill::canonicalOnly(ToolpathGroup& out, ToolpathSpan boundary) const
{
    // The grid lies on the boundary's own extent here, so its lines need not match those that
    // generate cuts for another range.
    if (const std::optional<PatternGrid> grid = layOutGrid(extentOf(boundary)))
        grid->appendWholeLines(out);
}

std::optional<PatternGrid> Fill::layOutGrid(const Range2d& range) const
{
    if (!hasUsableSpacing() || !hasExtent(range) || !std::isfinite(m_angle))
        return std::nullopt;

    // Must turn the same way and about the same centre as the matrix given to PatternGrid below,
    // or the grid would not cover the range.
    const Range2d rotated = computeRotatedBbox(m_angle, range);
    Range2d patternBounds;
    ToolpathGroup pattern;
    computeDefGeom(patternBounds, pattern, rotated.size().x);
    // The gaps let a flat tile have a pitch: bounds of 22 x 0 with a vertical gap of 0.5 give (22,
    // 0.5). PatternGrid divides by both parts, hence the check that follows.
    const Vector2 pitch = patternBounds.size() + Vector2(getHorizontalGap(), getVerticalGap());
    if (pattern.empty() || !hasExtent({Point2(), Point2(pitch)}))
        return std::nullopt;
    return PatternGrid(pattern, computeMainBounds(rotated, patternBounds), pitch,
                       computeRotation(range.mid(), -m_angle));
}

// Turns by -angle: from the frame of a grid at that angle back into the caller's.
hyLinear::AffineMatrix2 Fill::computeRotation(const Point2& centre, double angle)
{
    // Points are multiplied from the left, so the steps apply in the order written: centre to
    // origin, turn, and back. The centre itself stays put.
    hyLinear::AffineMatrix2 matrix;
    concatTranslation(matrix, -centre.x, -centre.y);
    concatRotation(matrix, -angle);
    concatTranslation(matrix, centre.x, centre.y);
    return matrix;
}

Range2d Fill::computeRotatedBbox(double angle, const Range2d& range)
{
    Range2d rotated = range * computeRotation(range.mid(), -angle);
    expandBbox(rotated, 2 * kGridMargin);
    return rotated;
}

// A pattern that reaches below or to the left of its origin gets room for its first row and column.
Range2d Fill::computeMainBounds(const Range2d& rotated, const Range2d& patternBounds)
{
    // The grid starts at bounds.min. With rotated.min.y = 0, a tile whose lowest point is at 0.5
    // moves the start to -0.5, which puts that point at 0; the absolute value makes a tile
    // reaching down to -0.5 move it equally.
    Range2d bounds = rotated;
    bounds.include(rotated.min -
                   Vector2(std::abs(patternBounds.min.x), std::abs(patternBounds.min.y)));
    return bounds;
}

void Fill::expandBbox(Range2d& range, double fraction)
{
    const Vector2 margin = range.size() * (fraction / 2);
    range.min -= margin;
    range.max += margin;
}

Range2d Fill::computeBounds(const Point2& a, const Point2& b)
{
    Range2d range;
    range.set(a, b);
    return range;
}

bool Fill::isRowByRowDirection(const Toolpath& line)
{
    // Compares just the two ends, so a wave that returns to its starting height counts as a row.
    // The line must not be empty.
    return std::abs(line.getPoint(0).y - line.getLastPoint().y) <= hyLinear::epsilonTolFlt;
}

bool Fill::isColByColDirection(const Toolpath& line)
{
    return std::abs(line.getPoint(0).x - line.getLastPoint().x) <= hyLinear::epsilonTolFlt;
}

ToolpathPoint Fill::computePointOnSegmentFromParam(const ToolpathPoint& p0, const ToolpathPoint& p1,
                                                   double t)
{
    ToolpathPoint point = AssignToolpathPoint(lerp(p0.getPoint2D(), p1.getPoint2D(), t));
    point.z = p0.z;
    return point;
}

void Fill::computeNewToolpathFromIntersectionParams(Toolpath& out, const Toolpath& polyline,
                                                    double a, double b)
{
    // Written so that a NaN parameter fails too. Polylines of fewer than two points yield nothing,
    // as does a start at or past the last point.
    const auto size = static_cast<double>(polyline.size());
    if (!(a > -1 && a <= b && b < size) || std::trunc(a) + 1 >= size)
        return;

    const auto first = static_cast<size_t>(std::max(a, 0.0));
    const auto last = static_cast<size_t>(std::max(b, 0.0));
    const auto pointAt = [&](size_t segment, double parameter) {
        const ToolpathPoint& end = polyline[std::min(segment + 1, polyline.size() - 1)];
        return computePointOnSegmentFromParam(polyline[segment], end,
                                              parameter - static_cast<double>(segment));
    };
    // From 0.5 to 2.25 this gives the point at 0.5, vertices 1 and 2, and the point at 2.25. A b
    // beyond the last vertex ends on that vertex, because pointAt then has the same point at both
    // ends.
    out.push_back(pointAt(first, a));
    for (size_t i = first + 1; i <= last; ++i)
        out.push_back(polyline[i]);
    out.push_back(pointAt(last, b));
}

void Fill::computeNewToolpathFromIntersectionParams(Toolpath& out, std::vector<double>& parameters,
                                                    const Toolpath& polyline)
{
    // Sorting puts the new points in order along each segment. Parameters 1.5, 0.25, 0.25 and 1 on
    // three points give vertex 0, 0.25, vertex 1, 1.5, vertex 2; the whole number adds nothing, as
    // its vertex is already there.
    std::sort(parameters.begin(), parameters.end());
    parameters.erase(std::unique(parameters.begin(), parameters.end()), parameters.end());
    for (size_t i = 0; i < polyline.size(); ++i) {
        out.push_back(polyline[i]);
        if (i + 1 < polyline.size())
            computePointsFromIntersectionParams(out, static_cast<double>(i), polyline[i],
                                                polyline[i + 1], parameters);
    }
}

void Fill::computePointsFromIntersectionParams(Toolpath& out, double segment,
                                               const ToolpathPoint& p0, const ToolpathPoint& p1,
                                               const std::vector<double>& parameters)
{
    for (double t : parameters) {
        if (t > segment && t < segment + 1)
            out.push_back(AssignToolpathPoint(lerp(p0.getPoint2D(), p1.getPoint2D(), t - segment)));
    }
}

void Fill::createToolpathFromRange(Toolpath& out, const Range2d& range)
{
    // Corner 0 comes twice to close the loop: PatternGrid::piecesInside adds no segment from the
    // last point back to the first.
    for (int corner : {0, 1, 3, 2, 0})
        out.push_back(AssignToolpathPoint(range.corner(corner)));
}

} // namespace zoTLP
