// Chooses the direction in which straight lines best span an area from anchor to anchor.
//
// Lines are stacked along a bridging angle, not drawn along it: at 0 they are parallel to the y
// axis and at pi/2 to the x axis. The loops of an anchor group must not overlap one another.
#pragma once

#include "Toolpath/Fill/RectilinearFill.h"
#include "Toolpath/Settings/SettingRecords.h"

#include <limits>

namespace zoTLP {

constexpr double kNoBridgingAngle = std::numeric_limits<double>::infinity();

// The best angle of a coarse search and then a fine one around it; of equal ones the smallest.
double calcBridgingAngle(const BridgeSettings& settings, const ToolpathGroup& fillArea,
                         const ToolpathGroup& anchorGroup);

// The total length of the spans between anchors, each counted up to `maxLength`.
double evalBridgingAngle(double angle, double spacing, double maxLength,
                         const ToolpathGroup& fillArea, const ToolpathGroup& anchorGroup);

// Appends the test lines that meet anchors in two or more places, from the first to the last.
void findCrossingLines(double spacing, const ToolpathGroup& fillArea,
                       const ToolpathGroup& anchorGroup, double angle, ToolpathGroup& out);

// The pattern of the test lines, and of the bridging lines, for a bridging angle.
RectilinearFill bridgingFill(double spacing, double angle);

} // namespace zoTLP
