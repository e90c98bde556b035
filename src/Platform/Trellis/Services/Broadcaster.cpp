/*
 * Ties each module's first-time flag to the broadcaster's lifetime; flags are held by pointer and
 * must outlive it.
 */
#include "Trellis/Services/Broadcaster.h"

namespace zoSupport {

Broadcaster::~Broadcaster()
{
    for (bool* flag : m_firstTimeFlags)
        *flag = true;
}

Broadcaster* claimFirstTime(bool& flag)
{
    auto* broadcaster = flag ? ci().find<Broadcaster>() : nullptr;
    if (broadcaster) {
        flag = false;
        broadcaster->addFirstTimeFlag(&flag);
    }
    return broadcaster;
}

} // namespace zoSupport
