#include "Toolpath/Debug/SvgWrite.h"

#include "Toolpath/Geometry/BoundingBox.h"

#include <fstream>
#include <locale>

namespace zoTLP {
namespace {

constexpr float kUnitsPerCm = 400;
constexpr double kBeadShare = 0.8; // leaves a gap between neighbouring beads
constexpr double kTravelWidth = 2; // drawing units

float toUnits(float length)
{
    return std::round(length * kUnitsPerCm);
}

void writePath(std::ostream& out, const Toolpath& toolpath, const ToolpathPoint& origin,
               float height)
{
    const hyUtil::Color color = toolpath.computeDisplayColor();
    const bool hasBead = toolpath.getPathBeadWidth() > 0 && !toolpath.isRapid();
    out << "<path stroke=\"rgb(" << int(color.r * 255) << ',' << int(color.g * 255) << ','
        << int(color.b * 255) << ")\" fill-opacity=\"0.0\" stroke-width=\""
        << (hasBead ? toolpath.getPathBeadWidth() * kUnitsPerCm * kBeadShare : kTravelWidth)
        << "\" d=\"";
    const char* command = "M ";
    for (const ToolpathPoint& point : toolpath.points) {
        out << std::exchange(command, " L ") << toUnits(point.x - origin.x) << ' '
            << height - toUnits(point.y - origin.y);
    }
    out << "\"/>\n";
}

} // namespace

void writeSVG(const std::string& path, const ToolpathGroup& group)
{
    BoundingBox box;
    for (const Toolpath& toolpath : group)
        box.extend(BoundingBox::around(toolpath.points));
    if (!box.isValid())
        return;

    const float height = toUnits(box.max.y - box.min.y);
    const float width = toUnits(box.max.x - box.min.x);
    std::ofstream out(path);
    out.imbue(std::locale::classic());
    out << "<svg height=\"" << int(height) << "\" width=\"" << int(width)
        << "\" xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\""
           " style=\"background: rgb(192,192,192)\">\n";
    for (const Toolpath& toolpath : group) {
        if (toolpath.size() >= 2)
            writePath(out, toolpath, box.min, height);
    }
    out << "</svg>\n";
}

} // namespace zoTLP
