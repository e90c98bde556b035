// Maps a job's documents onto its project settings. Each function throws std::invalid_argument for
// a document that is null, lacks a value or holds one of the wrong kind.
#pragma once

#include "Toolpath/Settings/ProjectSettings.h"
#include "Trellis/PropertyList/Item.h"

namespace zoTPD {

// A printer whose "bed_temp_max" is below this has no heated bed: its jobs leave the bed cold.
constexpr double kMinHeatedBedTemperature = 1; // °C

void assignPrinterType(zoTLP::ProjectSettings& settings,
                       hy::Reference<const zoPLST::Dictionary> printerType);
void assignMaterial(zoTLP::ProjectSettings& settings,
                    hy::Reference<const zoPLST::Dictionary> material);
// Copies what "ToolpathSchema.json" lists, or its default. The printer type must come first.
void assignProfile(zoTLP::ProjectSettings& settings,
                   hy::Reference<const zoPLST::Dictionary> profile);

} // namespace zoTPD
