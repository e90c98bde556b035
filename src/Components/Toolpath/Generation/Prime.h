// The lines that fill the nozzles before a print begins.
#pragma once

#include "Toolpath/Model/ToolpathGroup.h"
#include "Toolpath/Settings/SettingRecords.h"

namespace zoTLP {

// A group of layer 0 with one line for each extruder, side by side along a longer edge of the bed.
// It is empty when priming is off.
ToolpathGroup createPrime(const PrimeSettings& settings);

} // namespace zoTLP
