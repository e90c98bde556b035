// Turns a region into fill lines that are ready to be connected.
#pragma once

#include "Toolpath/Model/ToolpathGroup.h"
#include "Toolpath/Settings/SettingRecords.h"

namespace zoTLP {

// The lines carry the region's metadata, marked as sparse or solid fill. They lie on a grid that is
// anchored on the bed, so regions and layers with the same angle share line positions. A honeycomb
// ignores `angle`: it keeps the first angle of the settings and alternates by `layer` instead.
ToolpathGroup createFill(const FillSettings& settings, const Region& region, float angle,
                         int layer);

// Makes a line that has taken over the metadata of its region a fill line, and nothing else.
void markAsFill(Toolpath& line, FillType type);

} // namespace zoTLP
