// A toolpath segment as the spatial indexes store it, and the quick test that rules most out.
#pragma once

#include "Toolpath/Model/Toolpath.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

namespace zoTLP {

// The end points are kept beside the address, so that a search need not look into the toolpaths.
struct IndexedSegment {
    static IndexedSegment of(const Toolpath& path, size_t toolpathIndex, size_t segmentIndex)
    {
        const ToolpathPoint& from = path[segmentIndex];
        const ToolpathPoint& to = path[segmentIndex + 1];
        return {from.x,
                from.y,
                to.x,
                to.y,
                static_cast<int>(toolpathIndex),
                static_cast<int>(segmentIndex)};
    }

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

    // A wider `slack` also finds what passes that near.
    SegmentProbe(const ToolpathPoint& from, const ToolpathPoint& to, float slack = kSlack)
        : minX(std::min(from.x, to.x) - slack), minY(std::min(from.y, to.y) - slack),
          maxX(std::max(from.x, to.x) + slack), maxY(std::max(from.y, to.y) + slack), m_x(from.x),
          m_y(from.y), m_dx(to.x - from.x), m_dy(to.y - from.y),
          m_lineSlack(slack * (std::abs(m_dx) + std::abs(m_dy))), m_slack(slack)
    {}

    // Without branches, so that it can run on several segments at once.
    bool mayTouchSegment(float x0, float y0, float x1, float y1) const
    {
        const float dx = x1 - x0;
        const float dy = y1 - y0;
        const float offsetX = x0 - m_x;
        const float offsetY = y0 - m_y;
        const float turn = m_dx * dy - m_dy * dx;
        const bool meetsOwnLine = reachesZero(m_dx * offsetY - m_dy * offsetX, turn, m_lineSlack);
        const bool meetsOtherLine = reachesZero(dy * offsetX - dx * offsetY, -turn,
                                                m_slack * (std::abs(dx) + std::abs(dy)));
        return meetsOwnLine & meetsOtherLine;
    }

    bool mayTouchBox(float lowX, float lowY, float highX, float highY) const
    {
        const float centre =
            m_dx * (0.5f * (lowY + highY) - m_y) - m_dy * (0.5f * (lowX + highX) - m_x);
        const float reach =
            0.5f * (std::abs(m_dx) * (highY - lowY) + std::abs(m_dy) * (highX - lowX));
        return lowX <= maxX && lowY <= maxY && highX >= minX && highY >= minY &&
               std::abs(centre) <= reach + m_lineSlack;
    }

    // The probe's own segment.
    ToolpathPoint start() const { return {m_x, m_y}; }
    ToolpathPoint end() const { return {m_x + m_dx, m_y + m_dy}; }

    // The quadrant of a box in which a segment of this direction starts if it crosses all of it.
    int firstQuadrant() const { return (m_dx < 0 ? 1 : 0) + (m_dy < 0 ? 2 : 0); }

    float minX, minY, maxX, maxY;

private:
    static bool reachesZero(float start, float change, float slack)
    {
        return std::abs(2 * start + change) <= std::abs(change) + 2 * slack;
    }

    float m_x, m_y, m_dx, m_dy, m_lineSlack, m_slack;
};

// Four segments side by side. Ordering a layer spends most of its time testing segments against
// probes, and laid out like this the compiler tests a whole block with one set of vector
// instructions.
struct SegmentBlock {
    static constexpr std::size_t kLanes = 4;

    IndexedSegment get(std::size_t lane) const
    {
        return {x0[lane], y0[lane], x1[lane], y1[lane], toolpath[lane], segment[lane]};
    }
    void set(std::size_t lane, const IndexedSegment& value)
    {
        x0[lane] = value.x0;
        y0[lane] = value.y0;
        x1[lane] = value.x1;
        y1[lane] = value.y1;
        toolpath[lane] = value.toolpath;
        segment[lane] = value.segment;
    }

    // The first of the first `lanes` segments that the probe may touch and that `accepts` agrees
    // to.
    template <class Predicate>
    std::optional<IndexedSegment> find(const SegmentProbe& probe, const Predicate& accepts,
                                       std::size_t lanes = kLanes) const
    {
        std::int32_t isNear[kLanes];
        for (std::size_t lane = 0; lane < kLanes; ++lane)
            isNear[lane] = probe.mayTouchSegment(x0[lane], y0[lane], x1[lane], y1[lane]);
        if ((isNear[0] | isNear[1] | isNear[2] | isNear[3]) == 0)
            return std::nullopt;
        for (std::size_t lane = 0; lane < lanes; ++lane) {
            if (isNear[lane] && accepts(get(lane)))
                return get(lane);
        }
        return std::nullopt;
    }

    float x0[kLanes], y0[kLanes], x1[kLanes], y1[kLanes];
    int toolpath[kLanes], segment[kLanes];
};

} // namespace zoTLP
