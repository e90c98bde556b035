// The directions in which the view from a point is known to be blocked.
//
// It serves a search that works outwards: a barrier counts only as far as the search has come, so
// whatever the search meets later in one of those directions lies behind a barrier.
#pragma once

#include "Toolpath/Geometry/BoundingBox.h"
#include "Toolpath/Model/Toolpath.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace zoTLP {

// A toolpath that is in the way, and the segment at which that was found out.
struct Barrier {
    const Toolpath* path = nullptr;
    int segment = 0;
};

class Horizon {
public:
    void reset(const ToolpathPoint& eye);
    // From now on, only what lies beyond this radius is asked about. Searches call it at every
    // step, and it seldom has more to do than to note the radius.
    void advanceTo(double radius)
    {
        m_radius = std::max(radius, 0.0);
        if (m_radius > m_revisitRadius)
            revisit();
    }
    // Follows the barrier both ways from its segment, as far as the radius allows now or later.
    void block(const Barrier& barrier);

    // In doubt the answers are no. A point is asked about by its bearing as the eye sees it, which
    // costs a division to work out, so a search that asks about one point twice keeps it.
    double bearingTo(const ToolpathPoint& point) const { return bearingOf(towards(point)); }
    bool hidesBearing(double bearing) const { return covers(Arc(bearing)); }
    bool hides(const BoundingBox& box, double margin) const;
    bool hidesEverything() const { return m_arcs.size() == 1 && covers({0, kFullTurn}); }
    // Nothing is blocked yet, so nothing is hidden.
    bool isClear() const { return m_arcs.empty(); }

    // Bearings run counter-clockwise, in quarter turns.
    static constexpr double kFullTurn = 4;
    static constexpr double kHalfTurn = kFullTurn / 2;

private:
    using Arc = hyLinear::Range1d;

    // A view that grazes the end of a barrier is left to the exact test.
    static constexpr double kEdgeMargin = 1e-5;

    // Rises with the angle from 0 to a full turn, at the cost of one division.
    static double bearingOf(const hyLinear::Vector2& direction)
    {
        const double rise = direction.y / (std::abs(direction.x) + std::abs(direction.y));
        if (direction.x < 0)
            return kHalfTurn - rise;
        return rise < 0 ? kFullTurn + rise : rise;
    }
    hyLinear::Vector2 towards(const ToolpathPoint& point) const
    {
        return point.getPoint2D() - m_eye;
    }
    void revisit();
    bool follow(const Barrier& barrier, int direction, double bearing, int& stepsLeft,
                Arc& arc) const;
    void add(Arc arc);
    void insert(Arc arc);
    // A plain loop, which is small enough for the searches to take in.
    bool covers(const Arc& arc) const
    {
        for (const Arc& other : m_arcs) {
            if (other.max >= arc.max + kEdgeMargin)
                return other.min <= arc.min - kEdgeMargin;
        }
        return false;
    }

    hyLinear::Point2 m_eye;
    double m_radius = 0;
    // Sorted and apart. They run on past a full turn, so that no query has to wrap around.
    std::vector<Arc> m_arcs;
    // The barriers that the radius has cut short, and the radius at which to follow them again.
    std::vector<Barrier> m_unfinished;
    double m_revisitRadius = 0;
};

} // namespace zoTLP
