#include "Toolpath/Geometry/ShrinkShape.h"

#include "Toolpath/Geometry/ClipperPaths.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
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

// Squared, as it is only ever compared with a distance: the tests below make many of these.
double squaredDistanceToSegment(Point point, Point from, Point to)
{
    const Point along = to - from;
    const double length2 = dot(along, along);
    const double t = length2 > 0 ? std::clamp(dot(point - from, along) / length2, 0.0, 1.0) : 0.0;
    const Point away{point.x - from.x - t * along.x, point.y - from.y - t * along.y};
    return dot(away, away);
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

bool isWithinMargin(Point point, Point from, Point to)
{
    return squaredDistanceToSegment(point, from, to) < kMargin * kMargin;
}

// Whether the boxes of two edges, widened by the margin, meet: most edges that share a cell do not.
bool mayBeNear(const Edge& a, const Edge& b)
{
    return std::min(a.from.x, a.to.x) - kMargin <= std::max(b.from.x, b.to.x) &&
           std::min(b.from.x, b.to.x) - kMargin <= std::max(a.from.x, a.to.x) &&
           std::min(a.from.y, a.to.y) - kMargin <= std::max(b.from.y, b.to.y) &&
           std::min(b.from.y, b.to.y) - kMargin <= std::max(a.from.y, a.to.y);
}

bool areNear(const Edge& a, const Edge& b)
{
    return mayBeNear(a, b) &&
           (crosses(a, b) || isWithinMargin(a.from, b.from, b.to) ||
            isWithinMargin(a.to, b.from, b.to) || isWithinMargin(b.from, a.from, a.to) ||
            isWithinMargin(b.to, a.from, a.to));
}

// How far apart two edges of one loop lie along it, or more than any loop has if they are of two.
std::uint32_t apartAlong(const Edge& a, const Edge& b)
{
    if (a.loop != b.loop)
        return UINT32_MAX;
    const std::uint32_t apart = a.index > b.index ? a.index - b.index : b.index - a.index;
    return std::min(apart, a.loopSize - apart);
}

// Edges of one loop that meet, or that only an edge between them keeps apart: the shrink keeps the
// latter apart where it keeps the edge between them.
bool areNeighbours(const Edge& a, const Edge& b)
{
    return apartAlong(a, b) <= 2;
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
                if (squaredDistanceToSegment(at(i), corners[from], at(end)) >=
                    kStraightness * kStraightness)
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
    std::vector<Point> corners;
    for (const ClipperLib::IntPoint& point : distinctCorners(loop))
        corners.push_back({double(point.X), double(point.Y)});
    return corners;
}

// Whether a corner turns too sharply to be mitred, or nearly so. Clipper squares such a corner
// however little it strays from a straight side, and a crumb of rounding that turns back on a side
// is shrunk into a loop of its own: all the corners are asked, not only those that end stretches.
bool hasSharpCorner(const std::vector<Point>& corners, double squaredBelow)
{
    const std::size_t n = corners.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Point before = corners[i] - corners[(i + n - 1) % n];
        const Point after = corners[(i + 1) % n] - corners[i];
        // As the shrink measures it below: one more than the cosine of the turn.
        const double miter =
            1 + dot(before, after) / std::sqrt(dot(before, before) * dot(after, after));
        if (miter < squaredBelow + kMiterSlack)
            return true;
    }
    return false;
}

// The strip that an edge sweeps as the shrink moves it in: from the edge to where it ends up.
struct Band {
    Point corners[4]; // the edge, then its end and start shrunk
    Edge edge;        // where it lies in its loop
};

// Appends the edges of the loop shrunk by `inset` (in Clipper's units), the loop's own edges and
// the bands between the two, and keeps the furthest that a corner moves; or returns false if the
// shrink squares a corner or turns an edge round.
bool appendShrunkEdges(const std::vector<Point>& corners, double inset, double squaredBelow,
                       std::uint32_t loop, std::vector<Edge>& edges, std::vector<Edge>& sides,
                       std::vector<Band>& bands, double& furthest)
{
    const std::size_t n = corners.size();
    // The area lies to the left of every edge: outer loops run counter-clockwise, holes clockwise.
    std::vector<Point> normals(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Point along = corners[(i + 1) % n] - corners[i];
        const double length = std::sqrt(dot(along, along));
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
            dot(along, along) < kMargin * kMargin)
            return false;
        edges.push_back(edge);
        const Edge side{corners[i], corners[(i + 1) % n], loop, std::uint32_t(i), std::uint32_t(n)};
        sides.push_back(side);
        bands.push_back({{side.from, side.to, edge.to, edge.from}, side});
    }
    return true;
}

// A run of edges that the shrink turns round, as short edges on a curve are, and the edges on
// either side of it, whose lines meet at the corner that stands for the run.
struct Run {
    std::vector<Point> chain; // its corners, from the end of the edge before it
    Point meeting;            // where the lines of the edges on either side meet
    double reach = 0;         // how far from the meeting what it leaves out may lie
    std::uint32_t loop = 0;
    // The edges on either side, in the loop that stands for the run's loop.
    std::uint32_t before = 0;
    std::uint32_t after = 0;
};

Point operator+(Point a, Point b)
{
    return {a.x + b.x, a.y + b.y};
}

Point operator*(Point a, double factor)
{
    return {a.x * factor, a.y * factor};
}

// The part of a polygon on the side of a line to which its normal points.
std::vector<Point> clippedTo(const std::vector<Point>& polygon, Point on, Point normal)
{
    std::vector<Point> clipped;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Point a = polygon[i];
        const Point b = polygon[(i + 1) % polygon.size()];
        const double inA = dot(a - on, normal);
        const double inB = dot(b - on, normal);
        if (inA >= 0)
            clipped.push_back(a);
        if ((inA >= 0) != (inB >= 0))
            clipped.push_back(a + (b - a) * (inA / (inA - inB)));
    }
    return clipped;
}

// The corners of the loop that stands for a loop in the shrink: each run of edges that the shrink
// turns round is left out, and the edges on either side of it go on to where their lines meet.
// Shrinking the area leaves what shrinking it with that loop leaves, give or take a margin, and
// more only by the runs, where growing it back reaches as far. Then the area that growing it back
// leaves out lies by the runs: beyond the two edges, between a run and its corner, and at the
// corner, where the mitre that growing the shrunk corner back draws reaches further than a circle.
// That holds where
// - whatever the run, its edges and the mitres at its corners take from the area as it shrinks
//   lies within the distance and a margin of the edges on either side, so that it reaches no
//   further into what the loop without the run keeps than the margin;
// - the shrunk corners at the far ends of those edges lie beyond what the run changes;
// - and nothing else comes near the run (`anyNearRun` asks that).
// False where the edges on either side do not meet in a corner that can be mitred, or where what a
// run leaves out may be as thick as `width`.
bool withoutTurnedRuns(const std::vector<Point>& corners, double inset, double squaredBelow,
                       double width, std::uint32_t loop, std::vector<Point>& kept,
                       std::vector<Run>& runs)
{
    const std::size_t n = corners.size();
    std::vector<Point> normals(n);
    std::vector<Point> directions(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Point along = corners[(i + 1) % n] - corners[i];
        const double length = std::sqrt(dot(along, along));
        if (length == 0)
            return false;
        directions[i] = along * (1 / length);
        normals[i] = {-directions[i].y, directions[i].x};
    }
    std::vector<std::size_t> next(n);
    std::vector<std::size_t> previous(n);
    for (std::size_t i = 0; i < n; ++i) {
        next[i] = (i + 1) % n;
        previous[i] = (i + n - 1) % n;
    }
    // Where the lines of edge j and the edge k after it meet, and that corner shrunk.
    const auto meetingOf = [&](std::size_t j, std::size_t k) {
        if (k == (j + 1) % n)
            return corners[k];
        const double t =
            cross(corners[k] - corners[j], directions[k]) / cross(directions[j], directions[k]);
        return corners[j] + directions[j] * t;
    };
    const auto shrunkOf = [&](std::size_t j, std::size_t k) {
        const double miter = 1 + dot(normals[j], normals[k]);
        return meetingOf(j, k) + (normals[j] + normals[k]) * (inset / miter);
    };
    const auto canMeet = [&](std::size_t j, std::size_t k) {
        return cross(directions[j], directions[k]) > 0 &&
               1 + dot(normals[j], normals[k]) >= squaredBelow + kMiterSlack;
    };
    for (std::size_t i = 0; i < n; ++i) {
        if (1 + dot(normals[i], normals[(i + 1) % n]) < squaredBelow + kMiterSlack)
            return false;
    }

    std::vector<bool> turned(n);
    std::size_t left = n;
    for (bool changed = true; changed;) {
        changed = false;
        for (std::size_t k = 0; k < n; ++k) {
            if (turned[k])
                continue;
            const std::size_t j = previous[k];
            const std::size_t l = next[k];
            const Point along = shrunkOf(k, l) - shrunkOf(j, k);
            const double forward = dot(along, directions[k]);
            if (forward > 0 && dot(along, along) >= kMargin * kMargin)
                continue;
            if (left <= 3 || !canMeet(j, l))
                return false;
            turned[k] = true;
            next[j] = l;
            previous[l] = j;
            --left;
            changed = true;
        }
    }

    // Along the loop from an edge that is kept.
    std::size_t first = 0;
    while (turned[first])
        ++first;
    const std::size_t keptBefore = kept.size();
    std::size_t edge = first;
    do {
        const std::size_t after = next[edge];
        kept.push_back(meetingOf(previous[edge], edge));
        if (after != (edge + 1) % n) {
            Run run;
            run.loop = loop;
            run.meeting = meetingOf(edge, after);
            run.before = std::uint32_t(kept.size() - 1 - keptBefore);
            for (std::size_t corner = (edge + 1) % n; corner != (after + 1) % n;
                 corner = (corner + 1) % n)
                run.chain.push_back(corners[corner]);
            const std::size_t a = edge;
            const std::size_t b = after;
            const Point& meeting = run.meeting;
            // A run that only turns towards the area lies inside both edges, and the shrink of the
            // edges on either side of it is that of the corner where they meet: then growing it
            // back leaves out nothing of it. Otherwise what it leaves out lies in strips along
            // the two edges: beyond them, by as much as the run strays outside, and inside, by as
            // much as the mitre that growing the shrunk corner back draws reaches further than a
            // circle. A piece within strips that reach so far either side of two lines has no
            // more area than four times that times its length along them, and a perimeter of at
            // least that length: it is no thicker than eight times that.
            bool turnsAway = false;
            for (std::size_t i = (a + 1) % n; i != (b + 1) % n; i = (i + 1) % n)
                turnsAway = turnsAway || cross(directions[(i + n - 1) % n], directions[i]) < 0;
            const double turnCos = dot(directions[a], directions[b]);
            const double turnSin = cross(directions[a], directions[b]);
            const double halfCos = std::sqrt(0.5 * (1 + turnCos));
            double strip = turnsAway ? inset * (1 - halfCos) / halfCos : 0;
            for (const Point& corner : run.chain)
                strip = std::max({strip, -dot(corner - meeting, normals[a]),
                                  -dot(corner - meeting, normals[b])});
            if (8 * (strip + kMargin) >= width)
                return false;
            // All of it within the farthest corner of the run, and where the circle that growing
            // the shrunk corner back draws touches the two edges.
            run.reach = turnsAway ? inset * turnSin / (1 + turnCos) : 0;
            for (const Point& corner : run.chain)
                run.reach = std::max(run.reach, std::sqrt(dot(corner - meeting, corner - meeting)));

            // Each part of a polygon on either side of the line that halves the corner is measured
            // to the edge on that side, as the loop without the run has it.
            const Point startA = meetingOf(previous[a], a);
            const Point endB = meetingOf(b, next[b]);
            const double reachIn = (inset + kMargin) * (inset + kMargin);
            const auto liesBeside = [&](const std::vector<Point>& polygon) {
                for (const Point& q : clippedTo(polygon, meeting, normals[b] - normals[a])) {
                    if (squaredDistanceToSegment(q, startA, meeting) >= reachIn)
                        return false;
                }
                for (const Point& q : clippedTo(polygon, meeting, normals[a] - normals[b])) {
                    if (squaredDistanceToSegment(q, meeting, endB) >= reachIn)
                        return false;
                }
                return true;
            };
            // What the edges of the run sweep, what the edges on either side sweep beyond their
            // meeting, and the mitres at the corners of the run that turn away from the area.
            const Point endA = corners[(a + 1) % n];
            if (dot(endA - meeting, directions[a]) > 0 &&
                !liesBeside(
                    {meeting, endA, endA + normals[a] * inset, meeting + normals[a] * inset}))
                return false;
            const Point startB = corners[b];
            if (dot(meeting - startB, directions[b]) > 0 &&
                !liesBeside(
                    {startB, meeting, meeting + normals[b] * inset, startB + normals[b] * inset}))
                return false;
            for (std::size_t i = (a + 1) % n; i != b; i = (i + 1) % n) {
                const Point from = corners[i];
                const Point to = corners[(i + 1) % n];
                if (!liesBeside({from, to, to + normals[i] * inset, from + normals[i] * inset}))
                    return false;
            }
            for (std::size_t i = (a + 1) % n; i != (b + 1) % n; i = (i + 1) % n) {
                const std::size_t in = (i + n - 1) % n;
                if (cross(directions[in], directions[i]) >= 0)
                    continue;
                const double miter = 1 + dot(normals[in], normals[i]);
                const Point corner = corners[i];
                if (!liesBeside({corner, corner + normals[in] * inset,
                                 corner + (normals[in] + normals[i]) * (inset / miter),
                                 corner + normals[i] * inset}))
                    return false;
            }
            // The shrunk corners at the far ends of the two edges.
            const Point shrunkStartA = shrunkOf(previous[a], a);
            const Point shrunkEndB = shrunkOf(b, next[b]);
            if (dot(shrunkStartA - corners[a], directions[a]) >=
                    dot(corners[(a + 1) % n] - corners[a], directions[a]) - kMargin ||
                dot(shrunkEndB - meeting, directions[b]) <=
                    dot(corners[b] - meeting, directions[b]) + kMargin)
                return false;
            runs.push_back(std::move(run));
        }
        edge = after;
    } while (edge != first);
    // Each run's corner stands between two edges of the loop that is kept.
    const std::size_t keptCount = kept.size() - keptBefore;
    for (std::size_t i = runs.size(); i-- > 0 && runs[i].loop == loop;)
        runs[i].after = std::uint32_t((runs[i].before + 1) % keptCount);
    return true;
}

// A grid over the extent of some edges, each listed in the cells that its box, widened by the
// margin, meets.
class EdgeGrid {
public:
    explicit EdgeGrid(const std::vector<Edge>& edges)
    {
        for (const Edge& edge : edges) {
            m_left = std::min({m_left, edge.from.x, edge.to.x});
            m_right = std::max({m_right, edge.from.x, edge.to.x});
            m_bottom = std::min({m_bottom, edge.from.y, edge.to.y});
            m_top = std::max({m_top, edge.from.y, edge.to.y});
        }
        const double cells = std::clamp(double(edges.size()) / kEdgesPerCell, 1.0, kMaxCells);
        const double width = m_right - m_left + 2 * kMargin;
        const double height = m_top - m_bottom + 2 * kMargin;
        m_cellSize = std::max(std::sqrt(width * height / cells), 2 * kMargin);
        m_columns = std::int64_t(width / m_cellSize) + 1;
        m_rows = std::int64_t(height / m_cellSize) + 1;
        // Counted first, then filled in.
        m_first.assign(std::size_t(m_rows * m_columns) + 1, 0);
        for (const Edge& edge : edges)
            forEachCell(boxOf(edge), [&](std::size_t cell) { ++m_first[cell + 1]; });
        for (std::size_t cell = 1; cell < m_first.size(); ++cell)
            m_first[cell] += m_first[cell - 1];
        m_listed.resize(m_first.back());
        std::vector<std::uint32_t> filled(m_first.begin(), m_first.end() - 1);
        for (std::uint32_t index = 0; index < edges.size(); ++index)
            forEachCell(boxOf(edges[index]),
                        [&](std::size_t cell) { m_listed[filled[cell]++] = index; });
    }

    struct Box {
        Point low;
        Point high;
    };

    static Box boxOf(const Edge& edge)
    {
        return {{std::min(edge.from.x, edge.to.x), std::min(edge.from.y, edge.to.y)},
                {std::max(edge.from.x, edge.to.x), std::max(edge.from.y, edge.to.y)}};
    }

    std::size_t cellCount() const { return m_first.size() - 1; }

    // The indices of the edges listed in a cell.
    template <class Visit>
    void forEachListed(std::size_t cell, Visit visit) const
    {
        for (std::uint32_t i = m_first[cell]; i < m_first[cell + 1]; ++i)
            visit(m_listed[i]);
    }

    template <class Visit>
    void forEachCell(const Box& box, Visit visit) const
    {
        const auto [firstColumn, lastColumn] = cellRange(box.low.x, box.high.x, m_left, m_columns);
        const auto [firstRow, lastRow] = cellRange(box.low.y, box.high.y, m_bottom, m_rows);
        for (std::int64_t row = firstRow; row <= lastRow; ++row) {
            for (std::int64_t column = firstColumn; column <= lastColumn; ++column)
                visit(std::size_t(row * m_columns + column));
        }
    }

private:
    std::pair<std::int64_t, std::int64_t> cellRange(double low, double high, double origin,
                                                    std::int64_t count) const
    {
        const auto first = std::int64_t((low - kMargin - origin) / m_cellSize);
        const auto last = std::int64_t((high + kMargin - origin) / m_cellSize);
        return {std::clamp<std::int64_t>(first, 0, count - 1),
                std::clamp<std::int64_t>(last, 0, count - 1)};
    }

    double m_left = INFINITY;
    double m_bottom = INFINITY;
    double m_right = -INFINITY;
    double m_top = -INFINITY;
    double m_cellSize = 0;
    std::int64_t m_columns = 0;
    std::int64_t m_rows = 0;
    std::vector<std::uint32_t> m_first;
    std::vector<std::uint32_t> m_listed;
};

// Whether any two edges that are not neighbours come within the margin of each other, found among
// those that share a cell of a grid.
bool anyNear(const std::vector<Edge>& edges)
{
    const EdgeGrid grid(edges);
    std::vector<std::uint32_t> inCell;
    for (std::size_t cell = 0; cell < grid.cellCount(); ++cell) {
        inCell.clear();
        grid.forEachListed(cell, [&](std::uint32_t index) { inCell.push_back(index); });
        for (std::size_t a = 0; a < inCell.size(); ++a) {
            for (std::size_t b = a + 1; b < inCell.size(); ++b) {
                const Edge& one = edges[inCell[a]];
                const Edge& other = edges[inCell[b]];
                if (!areNeighbours(one, other) && areNear(one, other))
                    return true;
            }
        }
    }
    return false;
}

bool isInside(Point point, const Point (&corners)[4])
{
    bool inside = false;
    for (std::size_t i = 0, j = 3; i < 4; j = i++) {
        const Point a = corners[i];
        const Point b = corners[j];
        if ((a.y > point.y) != (b.y > point.y) &&
            point.x < a.x + (point.y - a.y) * (b.x - a.x) / (b.y - a.y))
            inside = !inside;
    }
    return inside;
}

// Whether an edge listed in the grid, but for those that `passes` over, comes within the margin of
// a quadrilateral or has an end inside it.
template <class Passes>
bool anyMeets(const EdgeGrid& grid, const std::vector<Edge>& edges, const Point (&corners)[4],
              const Passes& passes)
{
    EdgeGrid::Box box{corners[0], corners[0]};
    for (const Point& corner : corners) {
        box.low = {std::min(box.low.x, corner.x), std::min(box.low.y, corner.y)};
        box.high = {std::max(box.high.x, corner.x), std::max(box.high.y, corner.y)};
    }
    bool meets = false;
    grid.forEachCell(box, [&](std::size_t cell) {
        grid.forEachListed(cell, [&](std::uint32_t index) {
            const Edge& edge = edges[index];
            if (meets || passes(index) || !mayBeNear({box.low, box.high, 0, 0, 0}, edge))
                return;
            for (std::size_t i = 0; i < 4 && !meets; ++i)
                meets = areNear({corners[i], corners[(i + 1) % 4], 0, 0, 0}, edge);
            meets = meets || isInside(edge.from, corners) || isInside(edge.to, corners);
        });
    });
    return meets;
}

// Whether an edge of the area, or of the area shrunk, comes within the margin of the band that
// another edge sweeps: then the shrink moves the one edge across the other, as it does both sides
// of a ring too thin for the distance, which pass each other unseen. An edge of the area meets the
// bands on either side of it, and one shrunk edge those that an edge between keeps it apart from.
bool anyInBand(const std::vector<Band>& bands, const std::vector<Edge>& sides,
               const std::vector<Edge>& shrunk)
{
    std::vector<Edge> edges = sides;
    edges.insert(edges.end(), shrunk.begin(), shrunk.end());
    const EdgeGrid grid(edges);
    for (const Band& band : bands) {
        const auto isNeighbour = [&](std::uint32_t index) {
            return apartAlong(edges[index], band.edge) <= (index < sides.size() ? 1u : 2u);
        };
        if (anyMeets(grid, edges, band.corners, isNeighbour))
            return true;
    }
    return false;
}

// Whether an edge of the area or of the area shrunk, but for the two edges beside a run, comes
// within the margin of a run or of the area between it and its corner; or whether two runs lie so
// near each other that what they leave out may be one piece.
bool anyNearRun(const std::vector<Run>& runs, const std::vector<Edge>& sides,
                const std::vector<Edge>& shrunk)
{
    if (runs.empty())
        return false;
    std::vector<Edge> edges = sides;
    edges.insert(edges.end(), shrunk.begin(), shrunk.end());
    const EdgeGrid grid(edges);
    for (const Run& run : runs) {
        // The area between the run and its corner, as a fan of triangles from the corner.
        for (std::size_t i = 0; i + 1 < run.chain.size(); ++i) {
            const Point triangle[4] = {run.meeting, run.chain[i], run.chain[i + 1], run.meeting};
            const auto isBeside = [&](std::uint32_t index) {
                const Edge& edge = edges[index];
                return index < sides.size() && edge.loop == run.loop &&
                       (edge.index == run.before || edge.index == run.after);
            };
            if (anyMeets(grid, edges, triangle, isBeside))
                return true;
        }
    }
    std::vector<const Run*> byLeft;
    double widest = 0;
    for (const Run& run : runs) {
        byLeft.push_back(&run);
        widest = std::max(widest, run.reach);
    }
    std::sort(byLeft.begin(), byLeft.end(),
              [](const Run* a, const Run* b) { return a->meeting.x < b->meeting.x; });
    for (std::size_t i = 0; i < byLeft.size(); ++i) {
        const Run& one = *byLeft[i];
        for (std::size_t j = i + 1; j < byLeft.size(); ++j) {
            const Run& other = *byLeft[j];
            if (other.meeting.x - one.meeting.x > 2 * widest + kMargin)
                break;
            const double apart = one.reach + other.reach + kMargin;
            const Point between = other.meeting - one.meeting;
            if (dot(between, between) < apart * apart)
                return true;
        }
    }
    return false;
}

// The loops shrunk as the tests above take them.
struct Shrink {
    std::vector<Edge> edges; // shrunk
    std::vector<Edge> sides;
    std::vector<Band> bands;
    std::vector<Run> runs;
    double furthest = 0;
};

// Shrinks the loops by `distance` as Clipper is asked to, or returns false where that cannot be
// told. Given `width`, short runs of edges that the shrink turns round are left out where they
// leave out less than that.
bool shrink(ToolpathSpan loops, double distance, double miterLimit, std::optional<double> width,
            Shrink& shrunk)
{
    // As Clipper is given them.
    const double inset = std::trunc(float(distance) * kClipperUnitsPerCm);
    const double squaredBelow = miterLimit > 2 ? 2 / (miterLimit * miterLimit) : 0.5;
    if (inset <= 0 || loops.empty())
        return false;
    for (std::uint32_t loop = 0; loop < loops.size(); ++loop) {
        const std::vector<Point> all = cornersOf(loops[loop]);
        if (all.size() < 3 || hasSharpCorner(all, squaredBelow))
            return false;
        const std::vector<Point> corners = withoutStraightCorners(all);
        if (corners.size() < 3)
            return false;
        const std::size_t edgesBefore = shrunk.edges.size(); // one side and band for each
        const double furthestBefore = shrunk.furthest;
        if (appendShrunkEdges(corners, inset, squaredBelow, loop, shrunk.edges, shrunk.sides,
                              shrunk.bands, shrunk.furthest))
            continue;
        if (!width)
            return false;
        // Again, without the runs of edges that the shrink turns round.
        shrunk.edges.resize(edgesBefore);
        shrunk.sides.resize(edgesBefore);
        shrunk.bands.resize(edgesBefore);
        shrunk.furthest = furthestBefore;
        std::vector<Point> kept;
        if (!withoutTurnedRuns(corners, inset, squaredBelow, *width * kClipperUnitsPerCm, loop,
                               kept, shrunk.runs) ||
            !appendShrunkEdges(kept, inset, squaredBelow, loop, shrunk.edges, shrunk.sides,
                               shrunk.bands, shrunk.furthest))
            return false;
    }
    return !anyNear(shrunk.edges) && !anyInBand(shrunk.bands, shrunk.sides, shrunk.edges);
}

} // namespace

double shrinkReach(ToolpathSpan loops, double distance, double miterLimit)
{
    Shrink shrunk;
    if (!shrink(loops, distance, miterLimit, std::nullopt, shrunk))
        return INFINITY;
    // The corners left out lie off the loops that were shrunk by up to the straightness.
    return (shrunk.furthest + kStraightness) / kClipperUnitsPerCm;
}

bool shrinkKeepsShape(ToolpathSpan loops, double distance, double miterLimit)
{
    return std::isfinite(shrinkReach(loops, distance, miterLimit));
}

bool shrinkLeavesOnlyCrumbs(ToolpathSpan loops, double distance, double miterLimit, double width)
{
    Shrink shrunk;
    return shrink(loops, distance, miterLimit, width, shrunk) &&
           !anyNearRun(shrunk.runs, shrunk.sides, shrunk.edges);
}

} // namespace zoTLP
