// The greedy walk through a layer's graph: from each node to the cheapest one whose dependencies
// are met, where any Wet move is cheaper than any Leaky one, and that cheaper than any Dry one.
#pragma once

#include "Toolpath/Connect/Graph.h"
#include "Toolpath/Connect/Path.h"

// Fills the empty `path` with every node once and anchors them. Where the dependencies form a
// cycle, the walk goes on with the lowest id that is left.
void findPath(Graph& graph, Path& path);
