// Debug lines on the events channel: trace(__func__)("%d events", count).
#pragma once

#include "Trellis/Debug.h"

namespace zoEV {

constexpr zoSupport::DebugPrint trace(const char* operation)
{
    return {operation, zoSupport::DebugCode::Events};
}

} // namespace zoEV
