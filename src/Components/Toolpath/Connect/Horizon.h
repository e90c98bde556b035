// The directions in which the view from a point is known to be blocked.
//
// It serves a search that works outwards: a barrier counts only as far as the search has come, so
// whatever the search meets later in one of those directions lies behind a barrier.
#pragma once

#include "Toolpath/Geometry/BoundingBox.h"
#include "Toolpath/Model/Toolpath.h"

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
    // From now on, only what lies beyond this radius is asked about.
    void advanceTo(double radius);
    // Follows the barrier both ways from its segment, as far as the radius allows now or later.
    void block(const Barrier& barrier);

    // In doubt the answer is no.
    bool hides(const ToolpathPoint& point) const;
    bool hides(const BoundingBox& box, double margin) const;
    bool hidesEverything() const;

private:
    // Counter-clockwise, in quarter turns.
    using Arc = hyLinear::Range1d;

    hyLinear::Vector2 towards(const ToolpathPoint& point) const
    {
        return point.getPoint2D() - m_eye;
    }
    bool follow(const Barrier& barrier, int direction, const hyLinear::Vector2& start,
                int& stepsLeft, Arc& arc) const;
    void add(Arc arc);
    void insert(Arc arc);
    bool covers(const Arc& arc) const;

    hyLinear::Point2 m_eye;
    double m_radius = 0;
    // Sorted and apart. They run on past a full turn, so that no query has to wrap around.
    std::vector<Arc> m_arcs;
    // The barriers that the radius has cut short, and the radius at which to follow them again.
    std::vector<Barrier> m_unfinished;
    double m_revisitRadius = 0;
};

} // namespace zoTLP
