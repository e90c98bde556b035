// The order in which the scene's modules hear a broadcast. A later one replaces what an earlier one
// has set, so meshes are drawn for printing wherever both mesh modules are in use.
#pragma once

#include "Trellis/Services/Broadcaster.h"

namespace zoDMG {

constexpr zoSupport::Priority kScenePriority(13, 0);
constexpr zoSupport::Priority kEditableMeshPriority(13, 2);
constexpr zoSupport::Priority kPrintPreparationPriority(13, 6);

} // namespace zoDMG
