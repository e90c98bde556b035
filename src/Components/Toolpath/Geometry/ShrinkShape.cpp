#include "Toolpath/Geometry/ShrinkShape.h"

#include "Toolpath/Geometry/ClipperPaths.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace zoTLP {
namespace {

// In Clipper's units: far above the rounding of its coordinates and of single precision, far below
// any bead.
constexpr double kMargin = 1e-4 * kClipperUnitsPerCm; // 0.001 mm
// Corners this close to where Clipper stops mitring them count as too sharp.
constexpr double kMiterSlack = 0.05;
// Edges that share a cell, on average. More cells cost more to walk than they rule out.
constexpr double kEdgesPerCell = 2;
constexpr double kMaxCells = 1 << 22;

struct Point {
    double x = 0;
    double y = 0;
};

Point operator-(Point a, Point b)
{
    return {a.x - b.x, a.y - b.y};
}

double dot(Point a, Point b)
{
    return a.x * b.x + a.y * b.y;
}

double cross(Point a, Point b)
{
    return a.x * b.y - a.y * b.x;
}

double distanceToSegment(Point point, Point from, Point to)
{
    const Point along = to - from;
    const double length2 = dot(along, along);
    const double t = length2 > 0 ? std::clamp(dot(point - from, along) / length2, 0.0, 1.0) : 0.0;
    return std::hypot(point.x - from.x - t * along.x, point.y - from.y - t * along.y);
}

// An edge of a shrunk loop, and where it lies in its loop.
struct Edge {
    Point from;
    Point to;
    std::uint32_t loop;
    std::uint32_t index;
    std::uint32_t loopSize;
};

bool crosses(const Edge& a, const Edge& b)
{
    const Point alongA = a.to - a.from;
    const Point alongB = b.to - b.from;
    const bool splitsB = (cross(alongA, b.from - a.from) > 0) != (cross(alongA, b.to - a.from) > 0);
    const bool splitsA = (cross(alongB, a.from - b.from) > 0) != (cross(alongB, a.to - b.from) > 0);
    return splitsA && splitsB;
}

bool areNear(const Edge& a, const Edge& b)
{
    return crosses(a, b) || distanceToSegment(a.from, b.from, b.to) < kMargin ||
           distanceToSegment(a.to, b.from, b.to) < kMargin ||
           distanceToSegment(b.from, a.from, a.to) < kMargin ||
           distanceToSegment(b.to, a.from, a.to) < kMargin;
}

// Edges of one loop that meet, or that only an edge between them keeps apart: the shrink keeps the
// latter apart where it keeps the edge between them.
bool areNeighbours(const Edge& a, const Edge& b)
{
    if (a.loop != b.loop)
        return false;
    const std::uint32_t apart = a.index > b.index ? a.index - b.index : b.index - a.index;
    return std::min(apart, a.loopSize - apart) <= 2;
}

// Corners that stray less than this from a straight stretch are left out. The stretch then stays
// this close to every corner that it stands for, which a margin four times as wide keeps out of
// sight; a shrink would move such a corner past its neighbour on a curve or near a corner.
constexpr double kStraightness = kMargin / 4;
// A stretch ends after this many corners all the same, so that a loop of many in line takes no
// more than this many tests for each.
constexpr std::size_t kLongestStretch = 256;

// The corners of a loop that end its longest straight stretches, found from its lowest corner on,
// which ends two stretches whatever the others.
std::vector<Point> withoutStraightCorners(std::vector<Point> corners)
{
    const auto lowest = std::min_element(corners.begin(), corners.end(), [](Point a, Point b) {
        return a.y < b.y || (a.y == b.y && a.x < b.x);
    });
    std::rotate(corners.begin(), lowest, corners.end());
    const std::size_t n = corners.size();
    const auto at = [&](std::size_t i) { return corners[i % n]; };
    std::vector<Point> kept;
    for (std::size_t from = 0; from < n;) {
        kept.push_back(corners[from]);
        std::size_t to = from + 1;
        const auto isStraight = [&](std::size_t end) {
            for (std::size_t i = from + 1; i < end; ++i) {
                if (distanceToSegment(at(i), corners[from], at(end)) >= kStraightness)
                    return false;
            }
            return true;
        };
        while (to < n && to - from < kLongestStretch && isStraight(to + 1))
            ++to;
        from = to;
    }
    return kept;
}

// The corners of a loop as Clipper takes it: oriented by its hole flag, without repeated points.
std::vector<Point> cornersOf(const Toolpath& loop)
{
    ClipperLib::Path path;
    addToolpathToClipperPath(loop, path);
    std::vector<Point> corners;
    for (const ClipperLib::IntPoint& point : path) {
        const Point corner{double(point.X), double(point.Y)};
        if (corners.empty() || corner.x != corners.back().x || corner.y != corners.back().y)
            corners.push_back(corner);
    }
    while (corners.size() > 1 && corners.back().x == corners.front().x &&
           corners.back().y == corners.front().y)
        corners.pop_back();
    return withoutStraightCorners(corners);
}

// Appends the edges of the loop shrunk by `inset` (in Clipper's units) and keeps the furthest that
// a corner moves, or returns false if the shrink squares a corner or turns an edge round.
bool appendShrunkEdges(const std::vector<Point>& corners, double inset, double squaredBelow,
                       std::uint32_t loop, std::vector<Edge>& edges, double& furthest)
{
    const std::size_t n = corners.size();
    // The area lies to the left of every edge: outer loops run counter-clockwise, holes clockwise.
    std::vector<Point> normals(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Point along = corners[(i + 1) % n] - corners[i];
        const double length = std::hypot(along.x, along.y);
        if (length == 0) // a loop that comes back to a corner
            return false;
        normals[i] = {-along.y / length, along.x / length};
    }
    std::vector<Point> shrunk(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Point before = normals[(i + n - 1) % n];
        const Point after = normals[i];
        const double miter = 1 + dot(before, after);
        if (miter < squaredBelow + kMiterSlack)
            return false;
        furthest = std::max(furthest, inset * std::sqrt(2 / miter));
        shrunk[i] = {corners[i].x + (before.x + after.x) * inset / miter,
                     corners[i].y + (before.y + after.y) * inset / miter};
    }
    for (std::size_t i = 0; i < n; ++i) {
        const Edge edge{shrunk[i], shrunk[(i + 1) % n], loop, std::uint32_t(i), std::uint32_t(n)};
        const Point along = edge.to - edge.from;
        if (dot(along, corners[(i + 1) % n] - corners[i]) <= 0 ||
            std::hypot(along.x, along.y) < kMargin)
            return false;
        edges.push_back(edge);
    }
    return true;
}

// Whether any two edges that are not neighbours come within the margin of each other, found among
// those that share a cell of a grid.
bool anyNear(const std::vector<Edge>& edges)
{
    double left = INFINITY, bottom = INFINITY, right = -INFINITY, top = -INFINITY;
    for (const Edge& edge : edges) {
        left = std::min({left, edge.from.x, edge.to.x});
        right = std::max({right, edge.from.x, edge.to.x});
        bottom = std::min({bottom, edge.from.y, edge.to.y});
        top = std::max({top, edge.from.y, edge.to.y});
    }
    const double cells = std::clamp(double(edges.size()) / kEdgesPerCell, 1.0, kMaxCells);
    const double width = right - left + 2 * kMargin;
    const double height = top - bottom + 2 * kMargin;
    const double cellSize = std::max(std::sqrt(width * height / cells), 2 * kMargin);
    const auto columns = std::int64_t(width / cellSize) + 1;
    const auto rows = std::int64_t(height / cellSize) + 1;
    const auto cellRange = [&](double low, double high, double origin, std::int64_t count) {
        const auto first = std::int64_t((low - kMargin - origin) / cellSize);
        const auto last = std::int64_t((high + kMargin - origin) / cellSize);
        return std::pair(std::clamp<std::int64_t>(first, 0, count - 1),
                         std::clamp<std::int64_t>(last, 0, count - 1));
    };
    // Each edge is listed in the cells that its box, widened by the margin, meets: counted first,
    // then filled in.
    const auto forEachCell = [&](const Edge& edge, auto visit) {
        const auto [firstColumn, lastColumn] = cellRange(
            std::min(edge.from.x, edge.to.x), std::max(edge.from.x, edge.to.x), left, columns);
        const auto [firstRow, lastRow] = cellRange(std::min(edge.from.y, edge.to.y),
                                                   std::max(edge.from.y, edge.to.y), bottom, rows);
        for (std::int64_t row = firstRow; row <= lastRow; ++row) {
            for (std::int64_t column = firstColumn; column <= lastColumn; ++column)
                visit(std::size_t(row * columns + column));
        }
    };
    std::vector<std::uint32_t> first(std::size_t(rows * columns) + 1, 0);
    for (const Edge& edge : edges)
        forEachCell(edge, [&](std::size_t cell) { ++first[cell + 1]; });
    for (std::size_t cell = 1; cell < first.size(); ++cell)
        first[cell] += first[cell - 1];
    std::vector<std::uint32_t> listed(first.back());
    std::vector<std::uint32_t> filled(first.begin(), first.end() - 1);
    for (std::uint32_t index = 0; index < edges.size(); ++index)
        forEachCell(edges[index], [&](std::size_t cell) { listed[filled[cell]++] = index; });

    for (std::size_t cell = 0; cell + 1 < first.size(); ++cell) {
        for (std::uint32_t a = first[cell]; a < first[cell + 1]; ++a) {
            for (std::uint32_t b = a + 1; b < first[cell + 1]; ++b) {
                const Edge& one = edges[listed[a]];
                const Edge& other = edges[listed[b]];
                if (!areNeighbours(one, other) && areNear(one, other))
                    return true;
            }
        }
    }
    return false;
}

} // namespace

double shrinkReach(ToolpathSpan loops, double distance, double miterLimit)
{
    // As Clipper is given them.
    const double inset = std::trunc(float(distance) * kClipperUnitsPerCm);
    const double squaredBelow = miterLimit > 2 ? 2 / (miterLimit * miterLimit) : 0.5;
    if (inset <= 0 || loops.empty())
        return INFINITY;
    std::vector<Edge> edges;
    double furthest = 0;
    for (std::uint32_t loop = 0; loop < loops.size(); ++loop) {
        const std::vector<Point> corners = cornersOf(loops[loop]);
        if (corners.size() < 3 ||
            !appendShrunkEdges(corners, inset, squaredBelow, loop, edges, furthest))
            return INFINITY;
    }
    if (anyNear(edges))
        return INFINITY;
    // The corners left out lie off the loops that were shrunk by up to the straightness.
    return (furthest + kStraightness) / kClipperUnitsPerCm;
}

bool shrinkKeepsShape(ToolpathSpan loops, double distance, double miterLimit)
{
    return std::isfinite(shrinkReach(loops, distance, miterLimit));
}

} // namespace zoTLP
