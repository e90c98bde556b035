#include "Keel/OS/Heap.h"

#include <malloc.h>

namespace hyOS {
namespace {

// On a plate of 1,024 holes and 15 workers, a third of the first half second went on waiting for
// the memory map. Steps of this size took 4% off the whole job's time and 8% off its peak memory.
constexpr int kHeapStep = 16 << 20;

} // namespace

void growHeapsInLargeSteps()
{
#ifdef M_TOP_PAD
    mallopt(M_TOP_PAD, kHeapStep);
#endif
}

} // namespace hyOS
