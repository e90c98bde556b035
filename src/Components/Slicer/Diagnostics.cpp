/*
 * Keeps one debug channel for all callers and words a duration in the unit that suits its length.
 */
#include "Slicer/Diagnostics.h"

#include "Keel/String.h"

namespace zoSLC {

hyOS::DebugChannel& debugChannel()
{
    static hyOS::DebugChannel channel;
    return channel;
}

std::string elapsed(double seconds)
{
    if (seconds < 0.001)
        return hyString::format("%.3f milliseconds", seconds * 1000.0);
    if (seconds < 60.0)
        return hyString::format("%.3f seconds", seconds);
    // Both parts are cut, not rounded: 125.9 gives "02:05 minutes".
    return hyString::format("%02d:%02d minutes", int(seconds / 60.0), int(seconds) % 60);
}

} // namespace zoSLC
