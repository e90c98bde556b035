// Finds the areas of a layer that hang over nothing and can be spanned from anchor to anchor, and
// lays straight bridging lines across them. Whether bridging is enabled is the caller's business.
#pragma once

#include "Toolpath/Model/ToolpathGroup.h"
#include "Toolpath/Settings/SettingRecords.h"

#include <vector>

namespace zoTLP {

// Appends one entry to each list for every bridged area: its lines, and its outlines. Only the
// model of `below` holds anything up, its support does not.
void identifyBridges(std::vector<ToolpathGroup>& bridgeToolpaths,
                     std::vector<ToolpathGroup>& bridgeRegions, const BridgeSettings& settings,
                     const ToolpathGroup& current, const ToolpathGroup& below);

// The two halves of `identifyBridges`. Detection touches nothing shared and may run ahead on any
// thread; numbering draws the ids, so the order of its calls decides them.
struct DetectedBridges {
    struct Bridge {
        ToolpathGroup lines;
        ToolpathGroup outlines;
    };

    // Whether any area had anchors, even if no direction was found to span it.
    bool hasAnchoredArea = false;
    std::vector<Bridge> bridges;
};

DetectedBridges detectBridges(const BridgeSettings& settings, const ToolpathGroup& current,
                              const ToolpathGroup& below);
void numberBridges(std::vector<ToolpathGroup>& bridgeToolpaths,
                   std::vector<ToolpathGroup>& bridgeRegions, DetectedBridges detected);

// Appends the lines that span `fillArea` at `angle` to `lines`, and the area to `outlines`.
void createBridgingToolpaths(ToolpathGroup& lines, ToolpathGroup& outlines,
                             const BridgeSettings& settings, const ToolpathGroup& fillArea,
                             double angle);

} // namespace zoTLP
