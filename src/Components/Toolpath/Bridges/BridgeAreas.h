// Finds the areas of a layer that the layer below does not hold up, and the material near each on
// which a bridge could rest.
#pragma once

#include "Toolpath/Geometry/RegionGeometry.h"
#include "Toolpath/Settings/SettingRecords.h"

#include <vector>

namespace zoTLP {

// Appends one entry to each list for every unsupported area that has anchors: the area together
// with its anchors, and the anchors alone. Areas whose entries would overlap share one entry.
void findFillAreaAndAnchors(std::vector<ToolpathGroup>& fillAreas,
                            std::vector<ToolpathGroup>& anchors, const BridgeSettings& settings,
                            const ToolpathGroup& current, const ToolpathGroup& below);

// An offset that keeps corners sharp, as all offsets of bridge areas do.
ToolpathGroup offsetBridgeArea(ToolpathSpan area, double delta);

} // namespace zoTLP
