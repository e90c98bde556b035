// Debug lines on the animation channel: trace(__func__)("at %.02f", time).
#pragma once

#include "Trellis/Debug.h"

namespace zoANM {

constexpr zoSupport::DebugPrint trace(const char* operation)
{
    return {operation, zoSupport::DebugCode::Animation};
}

} // namespace zoANM
