// The loops of an area as Clipper is given them, for telling cheaply that two areas have one shape.
//
// Two sets of loops that can be carried onto each other, loop for loop, without any point moving
// further than a distance have the same winding about every point further than that from them: the
// areas that they enclose agree everywhere but within that distance of their outlines.
#pragma once

#include "Toolpath/Model/ToolpathSpan.h"

#include <optional>
#include <vector>

namespace zoTLP {

class LayerOutline {
public:
    explicit LayerOutline(ToolpathSpan loops);

    // True if each loop of this outline can be carried onto its own loop of the other, one to one
    // and in the same direction, by moving its points continuously along both loops, no point
    // further than `distance` from its partner. In doubt, false.
    bool staysWithin(const LayerOutline& other, double distance) const;

    // The loops of this outline and of the other that pairing as above leaves without a partner,
    // by their places among the loops that each was drawn from. Every point about which the two
    // wind otherwise lies within `distance` of the other's loops or inside the extent of a loop
    // left over.
    struct Unpaired {
        std::vector<std::size_t> here;
        std::vector<std::size_t> there;
    };
    Unpaired pairNear(const LayerOutline& other, double distance) const;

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
    // Pairs each loop of this outline with one of the other's as staysWithin asks, the other's
    // each taken once, and hands the place of each loop that finds no partner to `unpaired`; gives
    // up, with no answer, when that returns false. The answer tells which of the other's loops
    // were taken.
    template <typename OnUnpaired>
    std::optional<std::vector<bool>> pairWith(const LayerOutline& other, double reach,
                                              OnUnpaired unpaired) const;

    std::vector<Loop> m_loops;
};

} // namespace zoTLP
