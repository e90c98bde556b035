// What the slicer tells developers.
#pragma once

#include "Keel/OS/DebugChannel.h"

#include <string>

namespace zoSLC {

// Silent until it is enabled.
hyOS::DebugChannel& debugChannel();

// A duration as text, in milliseconds, seconds or minutes.
std::string elapsed(double seconds);

} // namespace zoSLC
