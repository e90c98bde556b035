// How the process's heap grows.
#pragma once

namespace hyOS {

// Lets the heap of each thread grow in large steps. A job on all cores starts with every worker
// growing a heap of its own at once, and each step changes the process's memory map, on which the
// others then wait. Pages that are set aside but never touched take no memory.
void growHeapsInLargeSteps();

} // namespace hyOS
