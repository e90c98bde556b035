// Improves a path by reversing ranges of it (2-opt) where that lowers the penalties of the two
// moves at the range's ends and the dependencies allow it. Lengths play no part.
#pragma once

#include "Keel/Thread/ThreadPool.h"
#include "Toolpath/Connect/Graph.h"
#include "Toolpath/Connect/Path.h"

// Tries the ranges in order of their first and then their last position, pass after pass until one
// changes nothing. The first and the last node stay. Returns the number of swaps. Most of the time
// goes into lists that are made on `pool`.
size_t improvePath(Graph& graph, Path& path,
                   const hyUtil::ThreadPool& pool = hyUtil::ThreadPool::get());

// Reverses the positions b..c if the moves a-c and b-d are then cheaper than a-b and c-d were.
bool trySwap(Graph& graph, Path& path, size_t a, size_t b, size_t c, size_t d);

// For the positions lo..hi, both included.
bool canReverse(const Graph& graph, const Path& path, size_t lo, size_t hi);
