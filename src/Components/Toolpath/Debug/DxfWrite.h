// Draws a group of toolpaths as an ASCII DXF file, one 3-D polyline for each, in the toolpath's
// own DXF layer, line style and display colour. Lines end with a carriage return alone.
#pragma once

#include "Toolpath/Model/ToolpathGroup.h"

namespace zoTLP {

struct DxfWrite {
    static hyUtil::Error writeDXF(const std::string& path, const ToolpathGroup& group);

    static std::string generateDXF(const ToolpathGroup& group);
    static std::string generateDXFBeginningToEntitySection(const ToolpathGroup& group);
    static std::string generateDXFLayerTable(const ToolpathGroup& group);
    static std::string generateDXFLayerEntry(const std::string& name);
    static std::string generateDXFPolyline(const Toolpath& toolpath);
    static std::string generateDXFVertex(const ToolpathPoint& point);
    static std::string generateDXFEnding();

    // The nearest of the format's 256 colours; the lowest index among equals.
    static int computeDxfColorIndex(const hyUtil::Color& color);
    static std::string floatToString(float value, int precision);
};

} // namespace zoTLP
