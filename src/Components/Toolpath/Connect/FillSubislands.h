// Chains the fill lines of one region into subislands: runs of neighbouring lines that can be
// printed as one zigzag, because each can be joined to the next by a Wet move at either end.
#pragma once

#include "Toolpath/Connect/GetMoveTypeFunc.h"

#include <vector>

// Toolpaths of a layer, each with at least one point, picked out without being copied.
using ToolpathSelection = std::vector<const zoTLP::Toolpath*>;

// The same lines, zigzagged from the first line's start and from its end.
struct FillSubisland {
    zoTLP::Toolpath forward;
    zoTLP::Toolpath backward;
};

// No join crosses one made before it in its own zigzag, and the joins of both variants of every
// subisland become leaky obstacles of `moveType`.
std::vector<FillSubisland> connectFillIsland(const ToolpathSelection& fills,
                                             GetMoveTypeFunc* moveType);

// The direction of the longest toolpath, from its first point to its last; 0 when there is none.
double calculateFillAngle(const ToolpathSelection& fills);

// Joins the lines of a subisland and appends the joins to `joins`. The chain names each line by
// an end, 2n for the first point of line n and 2n + 1 for its last: the first line by its first
// point, every later one by the end that a Wet move reaches from the first point of the line
// before (from that line's last point, the Wet move reaches the other end). The result has the
// metadata of lines[0].
zoTLP::Toolpath connectFillLines(const ToolpathSelection& lines, const std::vector<int>& chain,
                                 bool forward, zoTLP::ToolpathGroup& joins);
