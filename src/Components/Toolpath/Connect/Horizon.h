// The directions in which the view from a point is known to be blocked.
//
// It serves a search that works outwards: a barrier counts only as far as the search has come, so
// whatever the search meets later in one of those directions lies behind a barrier.
#pragma once

#include "Toolpath/Geometry/BoundingBox.h"
#include "Toolpath/Spatial/IndexedSegment.h"

#include <vector>

namespace zoTLP {

class Horizon {
public:
    void reset(const ToolpathPoint& eye);

    // Adds the part of the barrier that lies within `radius` of the eye.
    void block(const IndexedSegment& barrier, double radius);

    // For what lies beyond every radius given so far. In doubt the answer is no.
    bool hides(const ToolpathPoint& point) const;
    bool hides(const BoundingBox& box, double margin) const;

private:
    // Counter-clockwise, in quarter turns.
    struct Arc {
        double from;
        double to;
    };

    static Arc arcBetween(const hyLinear::Vector2& first, const hyLinear::Vector2& last);
    void add(Arc arc);
    bool covers(const Arc& arc) const;

    hyLinear::Point2 m_eye;
    // Sorted and apart. They run on past a full turn, so that no query has to wrap around.
    std::vector<Arc> m_arcs;
};

} // namespace zoTLP
