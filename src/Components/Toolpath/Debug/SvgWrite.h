// Draws a group of toolpaths from above as an SVG file, with the beads nearly at their real width.
#pragma once

#include "Toolpath/Model/ToolpathGroup.h"

namespace zoTLP {

// Reports no failure, and makes no file for a group without points.
void writeSVG(const std::string& path, const ToolpathGroup& group);

} // namespace zoTLP
