// A fill pattern repeated over a grid of tiles, and the pieces of it that lie inside a boundary.
//
// The copies of one pattern line join up across a row of tiles (or along a column) into one long
// line. Those lines are never built: they are worked out where a boundary meets them, so the cost
// follows the length of the boundary and not the size of the grid.
#pragma once

#include "Keel/Linear/AffineMatrix2.h"
#include "Toolpath/Model/ToolpathSpan.h"

#include <cstdint>
#include <vector>

namespace zoTLP {

class PatternGrid {
public:
    // A stretch of one long line. Lines are numbered row by row, and in pattern order within a row;
    // `from` and `to` are coordinates along the rows, and from < to.
    struct Piece {
        std::int64_t line;
        double from;
        double to;
    };

    // Pieces and gaps shorter than this are places where a boundary only touches a line.
    static constexpr double kTouchLength = 1e-6; // cm

    // `pattern` is drawn from each tile's origin. Every line of it advances steadily in x and ends
    // one pitch from its start; or every line does so in y, and then columns take the place of
    // rows. `toGrid` turns the caller's frame into that of `mainBounds`, the area to cover.
    PatternGrid(const ToolpathGroup& pattern, const hyLinear::Range2d& mainBounds,
                const hyLinear::Vector2& pitch, const hyLinear::AffineMatrix2& toGrid);

    // By the even-odd rule, in order of line and position. A line that a boundary left open crosses
    // an odd number of times yields nothing.
    std::vector<Piece> piecesInside(ToolpathSpan boundary) const;

    // The piece as a toolpath in the caller's frame.
    Toolpath cut(const Piece& piece) const { return trace(piece, m_toCaller); }
    // Appends every line in full, in the frame of the grid.
    void appendWholeLines(ToolpathGroup& out) const;

private:
    // One pattern line repeated along a row. Here x runs along the row and y across it.
    class Track {
    public:
        Track(std::vector<hyLinear::Point2> tileVertices, double pitch, std::int64_t tileCount);

        hyLinear::Point2 vertex(std::int64_t index) const;
        std::int64_t lastVertex() const { return m_lastVertex; }
        // The last vertex at or before x; -1 before the start.
        std::int64_t vertexBefore(double x) const;
        // Level beyond both ends. `before` is vertexBefore(x).
        double heightAt(double x, std::int64_t before) const;
        const hyLinear::Range1d& heights() const { return m_heights; }

    private:
        std::vector<hyLinear::Point2>
            m_tileVertices; // without the last, which is the next tile's first
        double m_pitch;
        std::int64_t m_lastVertex;
        hyLinear::Range1d m_heights;
    };

    struct Crossing {
        std::int64_t line;
        double position;
    };

    void addCrossings(hyLinear::Point2 a, hyLinear::Point2 b, std::vector<Crossing>& out) const;
    void addLineCrossings(const hyLinear::Point2& left, const hyLinear::Point2& right,
                          std::int64_t row, size_t track, std::vector<Crossing>& out) const;
    void addPiece(std::int64_t line, double from, double to, std::vector<Piece>& pieces) const;
    const Track& trackOf(std::int64_t line) const { return m_tracks[line % m_tracks.size()]; }
    Toolpath trace(const Piece& piece, const hyLinear::AffineMatrix2& matrix) const;

    std::vector<Track> m_tracks;
    double m_rowPitch;
    std::int64_t m_rowCount;
    // Between the tracks' frame, whose origin is the first tile's, and the two others.
    hyLinear::AffineMatrix2 m_toGrid;
    hyLinear::AffineMatrix2 m_toCaller;
    hyLinear::AffineMatrix2 m_fromCaller;
};

} // namespace zoTLP
