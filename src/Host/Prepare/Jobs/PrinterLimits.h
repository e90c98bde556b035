// The limits that every job holds its setup to before it begins, whichever road it came by: the
// ranges of the printer type's numbers, from the one table of them that the build derives
// "PrinterTable.json" from, and a bed that can reach the material's temperature.
#pragma once

#include "Scene/PrintSetup.h"

namespace zoPRP {

// Throws Failure naming the first number of the printer type outside its range, in the words of
// the table ("z_speed_max must be a number from 0.1 to 1000 mm/s"), or a heated bed that is asked
// for more than its "bed_temp_max". A number that the setup lacks is left to the job, which names
// it, and a printer without a heated bed leaves it cold whatever the material asks.
void requireSetupWithinLimits(const zoDMD::PrintSetup& setup);

} // namespace zoPRP
