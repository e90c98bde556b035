/*
 * Finds where a boundary crosses the long lines of a repeated pattern and turns the stretches
 * inside into toolpaths. The constructor makes one Track per pattern line, plus matrices between
 * the caller's frame, the grid's and the tracks' own, in which lines run along x. piecesInside
 * brings the boundary into the tracks' frame, collects its crossings, sorts them and pairs them
 * up; cut then traces a piece back into the caller's frame. A piece holds just a line number and
 * two positions, so it has meaning only for the grid that made it.
 */
#include "Toolpath/Fill/PatternGrid.h"

#include "Toolpath/Fill/Fill.h"

#include <algorithm>
#include <cmath>
#include <tuple>

using hyLinear::AffineMatrix2;
using hyLinear::Point2;
using hyLinear::Vector2;

namespace zoTLP {
namespace {

// Rows this close to a segment are looked at too, so that rounding cannot hide one.
constexpr double kRowSlack = 1e-9; // cm
// Keeps the cast to an integer in range and leaves room for the products of tile, vertex and track
// counts.
constexpr double kMaxTileCount = 1e12;

std::int64_t tileCount(double extent, double pitch)
{
    // An extent of 10 with a pitch of 3 gives 4 tiles. There is at least one, and an exact
    // multiple gets one to spare.
    return static_cast<std::int64_t>(std::min(extent / pitch, kMaxTileCount)) + 1;
}

// floor(value), kept within [-1, limit].
std::int64_t floorWithin(double value, std::int64_t limit)
{
    return value >= 0 ? static_cast<std::int64_t>(std::min(value, static_cast<double>(limit))) : -1;
}

} // namespace

PatternGrid::Track::Track(std::vector<Point2> tileVertices, double pitch, std::int64_t tileCount)
    : m_tileVertices(std::move(tileVertices)), m_pitch(pitch)
{
    // Needs two points or more, as the code below divides by the number that remain. A wave of
    // five points keeps four, so three tiles have vertices 0 to 12, and vertex 12 is the end of
    // the line. The dropped point has the first one's height, so m_heights loses nothing.
    m_tileVertices.pop_back();
    m_lastVertex = tileCount * static_cast<std::int64_t>(m_tileVertices.size());
    for (const Point2& point : m_tileVertices)
        m_heights.include(point.y);
}

Point2 PatternGrid::Track::vertex(std::int64_t index) const
{
    const auto perTile = static_cast<std::int64_t>(m_tileVertices.size());
    return m_tileVertices[index % perTile] +
           Vector2(static_cast<double>(index / perTile) * m_pitch, 0);
}

std::int64_t PatternGrid::Track::vertexBefore(double x) const
{
    const std::int64_t tile = floorWithin((x - m_tileVertices[0].x) / m_pitch, m_lastVertex);
    if (tile < 0)
        return -1;
    // With vertices at 0, 1, 1.5 and 2.5 and a pitch of 3, x = 4.2 lies in tile 1 at 1.2, after
    // that tile's vertex 1, so the result is 1 * 4 + 1 = 5.
    const double withinTile = x - static_cast<double>(tile) * m_pitch;
    size_t next = 1;
    while (next < m_tileVertices.size() && m_tileVertices[next].x <= withinTile)
        ++next;
    return std::min(static_cast<std::int64_t>(tile * m_tileVertices.size() + next - 1),
                    m_lastVertex);
}

double PatternGrid::Track::heightAt(double x, std::int64_t before) const
{
    // A line ends at the height it starts from, so one value serves both ends, and a level line
    // throughout.
    if (before < 0 || before == m_lastVertex || m_heights.size() == 0)
        return m_tileVertices[0].y;
    const Point2 a = vertex(before);
    const Point2 b = vertex(before + 1);
    return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
}

PatternGrid::PatternGrid(const ToolpathGroup& pattern, const hyLinear::Range2d& mainBounds,
                         const Vector2& pitch, const AffineMatrix2& toGrid)
{
    // The first line decides for the whole pattern. For columns, x and y trade places here, and
    // m_toGrid swaps them back.
    const int along = Fill::isRowByRowDirection(pattern[0]) ? 0 : 1;
    const int across = 1 - along;
    for (const Toolpath& line : pattern) {
        std::vector<Point2> vertices;
        for (const ToolpathPoint& point : line.points)
            vertices.emplace_back(point[along], point[across]);
        m_tracks.emplace_back(std::move(vertices), pitch[along],
                              tileCount(mainBounds.size()[along], pitch[along]));
    }
    m_rowPitch = pitch[across];
    m_rowCount = tileCount(mainBounds.size()[across], m_rowPitch);

    m_toGrid =
        AffineMatrix2(Vector2(across, along), Vector2(along, across), Vector2(mainBounds.min));
    // The left factor applies first: from the tracks to the grid, then to the caller. m_fromCaller
    // is the reverse.
    m_toCaller = m_toGrid * toGrid.inverse();
    m_fromCaller = toGrid * m_toGrid.inverse();
}

std::vector<PatternGrid::Piece> PatternGrid::piecesInside(ToolpathSpan boundary) const
{
    std::vector<Crossing> crossings;
    for (const Toolpath& loop : boundary) {
        Point2 previous;
        for (size_t i = 0; i < loop.size(); ++i) {
            const Point2 point = loop[i].getPoint2D() * m_fromCaller;
            if (i > 0)
                addCrossings(previous, point, crossings);
            // Both segments at a vertex get the very same transformed point, on which the even
            // count of crossings rests.
            previous = point;
        }
    }
    std::sort(crossings.begin(), crossings.end(), [](const Crossing& a, const Crossing& b) {
        return std::tie(a.line, a.position) < std::tie(b.line, b.position);
    });

    std::vector<Piece> pieces;
    pieces.reserve(crossings.size() / 2);
    for (size_t first = 0, last = 0; first < crossings.size(); first = last) {
        const std::int64_t line = crossings[first].line;
        while (last < crossings.size() && crossings[last].line == line)
            ++last;
        if ((last - first) % 2 != 0)
            continue;
        // Crossings at 1, 4, 6 and 9 give the pieces 1 to 4 and 6 to 9, leaving a hole between 4
        // and 6 empty.
        for (size_t i = first; i < last; i += 2)
            addPiece(line, crossings[i].position, crossings[i + 1].position, pieces);
    }
    return pieces;
}

void PatternGrid::addCrossings(Point2 a, Point2 b, std::vector<Crossing>& out) const
{
    // Keeps NaN out of the sort. The loop is then open at this point, and lines crossed an odd
    // number of times are dropped.
    if (!std::isfinite(a.x + a.y + b.x + b.y))
        return;
    if (b.x < a.x)
        std::swap(a, b);
    const double low = std::min(a.y, b.y) - kRowSlack;
    const double high = std::max(a.y, b.y) + kRowSlack;
    const double rowsPerUnit = 1 / m_rowPitch;

    for (size_t track = 0; track < m_tracks.size(); ++track) {
        const hyLinear::Range1d& heights = m_tracks[track].heights();
        // With a pitch of 0.5 and a level line at height 0, a segment from y = 0.6 to 1.7 gives
        // rows 2 to 3, at 1.0 and 1.5. Outside the grid firstRow exceeds lastRow. A row taken in
        // by the slack alone adds no crossing, since the side does not change.
        const std::int64_t firstRow =
            floorWithin((low - heights.max) * rowsPerUnit, m_rowCount) + 1;
        const std::int64_t lastRow =
            floorWithin((high - heights.min) * rowsPerUnit, m_rowCount - 1);
        for (std::int64_t row = firstRow; row <= lastRow; ++row)
            addLineCrossings(a, b, row, track, out);
    }
}

// A crossing is a change of side, and a point on the line counts as above it. The side of a
// boundary vertex does not depend on which of its two segments asks, so a closed loop crosses every
// line an even number of times, whatever the rounding.
void PatternGrid::addLineCrossings(const Point2& left, const Point2& right, std::int64_t row,
                                   size_t track, std::vector<Crossing>& out) const
{
    const Track& shape = m_tracks[track];
    const double base = static_cast<double>(row) * m_rowPitch;
    const auto line = static_cast<std::int64_t>(row * m_tracks.size() + track);
    const std::int64_t beforeLeft = shape.vertexBefore(left.x);
    const std::int64_t beforeRight = shape.vertexBefore(right.x);

    double x = left.x;
    double clearance = left.y - (base + shape.heightAt(left.x, beforeLeft));
    const auto advanceTo = [&](double nextX, double nextClearance) {
        // Clearances of -1 at x = 2 and 3 at x = 6 cross at 2 + 4 * -1 / -4 = 3. As the signs
        // differ, the divisor is not zero.
        if ((clearance >= 0) != (nextClearance >= 0))
            out.push_back({line, x + (nextX - x) * clearance / (clearance - nextClearance)});
        x = nextX;
        clearance = nextClearance;
    };

    // Between bends both lines are straight, so one test per stretch is enough. An upright segment
    // has no bends to visit, which also avoids dividing by its zero width.
    for (std::int64_t index = beforeLeft + 1; index <= beforeRight; ++index) {
        const Point2 bend = shape.vertex(index);
        const double share = std::clamp((bend.x - left.x) / (right.x - left.x), 0.0, 1.0);
        advanceTo(bend.x, left.y + (right.y - left.y) * share - (base + bend.y));
    }
    // Measured afresh from the end point, not carried on from the last bend, so that the next
    // segment gets the same side for this vertex.
    advanceTo(right.x, right.y - (base + shape.heightAt(right.x, beforeRight)));
}

void PatternGrid::addPiece(std::int64_t line, double from, double to,
                           std::vector<Piece>& pieces) const
{
    const Track& track = trackOf(line);
    // Crossings can lie beyond the line's ends, where heightAt carries it on level. A pair wholly
    // outside comes out negative and is dropped.
    from = std::max(from, track.vertex(0).x);
    to = std::min(to, track.vertex(track.lastVertex()).x);
    if (to - from < kTouchLength)
        return;
    // Pieces arrive in order of position, so comparing with the last one is enough to join two
    // that a touching boundary split.
    if (!pieces.empty() && pieces.back().line == line && from - pieces.back().to < kTouchLength)
        pieces.back().to = to;
    else
        pieces.push_back({line, from, to});
}

Toolpath PatternGrid::trace(const Piece& piece, const AffineMatrix2& matrix) const
{
    const Track& track = trackOf(piece.line);
    const Vector2 base(0, static_cast<double>(piece.line / m_tracks.size()) * m_rowPitch);
    const std::int64_t beforeFrom = track.vertexBefore(piece.from);
    const std::int64_t beforeTo = track.vertexBefore(piece.to);

    Toolpath path;
    path.points.reserve(beforeTo - beforeFrom + 2);
    const auto append = [&](const Point2& point) {
        path.push_back(Fill::AssignToolpathPoint((point + base) * matrix));
    };
    append({piece.from, track.heightAt(piece.from, beforeFrom)});
    for (std::int64_t index = beforeFrom + 1; index <= beforeTo; ++index) {
        const Point2 bend = track.vertex(index);
        // A bend this near an end would all but repeat the end point.
        if (bend.x - piece.from >= kTouchLength && piece.to - bend.x >= kTouchLength)
            append(bend);
    }
    append({piece.to, track.heightAt(piece.to, beforeTo)});
    return path;
}

void PatternGrid::appendWholeLines(ToolpathGroup& out) const
{
    // Unlike piecesInside, this costs time and memory for every bend of the whole grid.
    const auto lineCount = static_cast<std::int64_t>(m_rowCount * m_tracks.size());
    for (std::int64_t line = 0; line < lineCount; ++line) {
        const Track& track = trackOf(line);
        out.push_back(
            trace({line, track.vertex(0).x, track.vertex(track.lastVertex()).x}, m_toGrid));
    }
}

} // namespace zoTLP
