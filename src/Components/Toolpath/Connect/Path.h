// The order in which the nodes of a graph are printed, and the toolpaths that it comes to.
#pragma once

#include "Toolpath/Connect/DependencyTable.h"

// Anchored nodes, beginning with the graph's start node.
struct Path : NodeList {
    using NodeList::NodeList;

    // The penalties of all moves; their lengths do not count.
    double cost(GetMoveTypeFunc* moveType) const;
};

// The ids, each followed by a blank.
std::ostream& operator<<(std::ostream& out, const Path& path);

// The class of the move from one anchored node to the next, by the cache if that has it.
MoveType moveBetween(const Node& from, const Node& to, GetMoveTypeFunc& moveType);

// Every piece behind its travel, or joined to the piece before it where the move is Wet. The nozzle
// starts at `current`.
zoTLP::ToolpathGroup pathToToolpathGroup(const Path& path, GetMoveTypeFunc* moveType,
                                         zoTLP::ToolpathPoint current);

// Drops each fill shorter than `minLength` that has a travel of its own, along with that travel.
zoTLP::ToolpathGroup removeShortFills(zoTLP::ToolpathGroup group, GetMoveTypeFunc* moveType,
                                      double minLength);

zoTLP::ToolpathLinetype rapidLinetype(bool isDry);
