// The toolpaths of a single layer in one call, for callers that have its regions marked already and
// need no stream. It makes perimeters and fills only, and leaves z as it is.
#pragma once

#include "Toolpath/Model/ToolpathGroup.h"
#include "Toolpath/Settings/ProjectSettings.h"

#include <vector>

namespace zoTLP {

// The result is connected from `start`, without the travel from there, and has its bead sizes.
ToolpathGroup createToolpathsFromMarkedRegions(const std::vector<Region>& regions,
                                               ToolpathPoint start, int layer,
                                               const ProjectSettings& settings);

} // namespace zoTLP
