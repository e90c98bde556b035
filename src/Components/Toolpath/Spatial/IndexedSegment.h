// A toolpath segment as the spatial indexes store it, and the quick test that rules most out.
#pragma once

#include "Toolpath/Model/Toolpath.h"

#include <algorithm>
#include <cmath>

namespace zoTLP {

// The end points are kept beside the address, so that a search reads one array from end to end.
struct IndexedSegment {
    IndexedSegment(const Toolpath& path, int toolpathIndex, int segmentIndex)
        : x0(path[segmentIndex].x), y0(path[segmentIndex].y), x1(path[segmentIndex + 1].x),
          y1(path[segmentIndex + 1].y), toolpath(toolpathIndex), segment(segmentIndex)
    {}

    ToolpathPoint from() const { return {x0, y0}; }
    ToolpathPoint to() const { return {x1, y1}; }

    float x0, y0, x1, y1;
    int toolpath;
    int segment; // from point `segment` to point `segment` + 1
};

// The segment that a search follows. Its tests may pass a near miss but never fail a touch.
class SegmentProbe {
public:
    // Well above the rounding of single precision on a print bed.
    static constexpr float kSlack = 5e-5f; // cm

    SegmentProbe(const ToolpathPoint& from, const ToolpathPoint& to)
        : minX(std::min(from.x, to.x) - kSlack), minY(std::min(from.y, to.y) - kSlack),
          maxX(std::max(from.x, to.x) + kSlack), maxY(std::max(from.y, to.y) + kSlack), m_x(from.x),
          m_y(from.y), m_dx(to.x - from.x), m_dy(to.y - from.y),
          m_lineSlack(kSlack * (std::abs(m_dx) + std::abs(m_dy)))
    {}

    // Without branches: which test fails is too hard for the processor to foresee.
    bool mayTouch(const IndexedSegment& other) const
    {
        const float dx = other.x1 - other.x0;
        const float dy = other.y1 - other.y0;
        const float offsetX = other.x0 - m_x;
        const float offsetY = other.y0 - m_y;
        const float turn = m_dx * dy - m_dy * dx;
        const float otherStart = m_dx * offsetY - m_dy * offsetX;
        const float ownStart = dy * offsetX - dx * offsetY;
        const bool otherMeetsLine = reachesZero(otherStart, turn, m_lineSlack);
        const bool meetsOtherLine =
            reachesZero(ownStart, -turn, kSlack * (std::abs(dx) + std::abs(dy)));
        return (otherMeetsLine & meetsOtherLine) &&
               overlaps(std::min(other.x0, other.x1), std::min(other.y0, other.y1),
                        std::max(other.x0, other.x1), std::max(other.y0, other.y1));
    }

    bool mayTouch(float lowX, float lowY, float highX, float highY) const
    {
        const float centre =
            m_dx * (0.5f * (lowY + highY) - m_y) - m_dy * (0.5f * (lowX + highX) - m_x);
        const float reach =
            0.5f * (std::abs(m_dx) * (highY - lowY) + std::abs(m_dy) * (highX - lowX));
        return overlaps(lowX, lowY, highX, highY) && std::abs(centre) <= reach + m_lineSlack;
    }

    // The quadrant of a box in which a segment of this direction starts if it crosses all of it.
    int firstQuadrant() const { return (m_dx < 0 ? 1 : 0) + (m_dy < 0 ? 2 : 0); }

    float minX, minY, maxX, maxY;

private:
    static bool reachesZero(float start, float change, float slack)
    {
        return std::abs(2 * start + change) <= std::abs(change) + 2 * slack;
    }
    bool overlaps(float lowX, float lowY, float highX, float highY) const
    {
        return lowX <= maxX && lowY <= maxY && highX >= minX && highY >= minY;
    }

    float m_x, m_y, m_dx, m_dy, m_lineSlack;
};

} // namespace zoTLP
