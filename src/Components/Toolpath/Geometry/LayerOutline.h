// The loops of an area as Clipper is given them, for telling cheaply that two areas have one shape.
//
// Two sets of loops that can be carried onto each other, loop for loop, without any point moving
// further than a distance have the same winding about every point further than that from them: the
// areas that they enclose agree everywhere but within that distance of their outlines.
#pragma once

#include "Toolpath/Model/ToolpathSpan.h"

#include <vector>

namespace zoTLP {

class LayerOutline {
public:
    explicit LayerOutline(ToolpathSpan loops);

    // True if each loop of this outline can be carried onto its own loop of the other, one to one
    // and in the same direction, by moving its points continuously along both loops, no point
    // further than `distance` from its partner. In doubt, false.
    bool staysWithin(const LayerOutline& other, double distance) const;

    struct Point {
        double x = 0;
        double y = 0;
    };

    struct Loop {
        std::vector<Point> corners; // in Clipper's units and orientation, none repeated
        Point low;                  // the corners of its extent
        Point high;
    };

private:
    std::vector<Loop> m_loops;
};

} // namespace zoTLP
