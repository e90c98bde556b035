// How a toolpath shows: its colours in drawings and its text in log lines.
#include "Toolpath/Model/Toolpath.h"

#include <ostream>

namespace zoTLP {
namespace {

// In degrees.
float hueOf(const Toolpath& toolpath)
{
    constexpr float kRed = 0, kOrange = 30, kYellow = 60, kGreen = 120, kCyan = 180, kBlue = 240;
    if (toolpath.isRapidLeaky())
        return kOrange;
    if (toolpath.isRapidDry())
        return kYellow;
    if (toolpath.isBridge())
        return kRed;
    if (toolpath.isRaft() || toolpath.isSkirtBrim() || toolpath.isPrime())
        return kCyan;
    return toolpath.isSupport() ? kBlue : kGreen;
}

// The deeper inside the part, the darker.
float brightnessOf(const Toolpath& toolpath)
{
    if (toolpath.isPerimeterMiddle())
        return 0.85f;
    if (toolpath.isPerimeterInner())
        return 0.7f;
    return toolpath.isFill() && !toolpath.isPerimeter() ? 0.55f : 1.0f;
}

constexpr std::pair<bool (Toolpath::*)() const, const char*> kKindWords[] = {
    {&Toolpath::isHole, "hole"},
    {&Toolpath::isRegionSolid, "solid-region"},
    {&Toolpath::isRegionTop, "top"},
    {&Toolpath::isRegionBottom, "bottom"},
    {&Toolpath::isRegionSparse, "sparse-region"},
    {&Toolpath::isSupport, "support"},
    {&Toolpath::isBridge, "bridge"},
    {&Toolpath::isPrime, "prime"},
    {&Toolpath::isOozeWall, "oozeWall"},
    {&Toolpath::isRapidLeaky, "rapid-leaky"},
    {&Toolpath::isRapidDry, "rapid-dry"},
    {&Toolpath::isSkirtBrim, "skirt"},
    {&Toolpath::isRaft, "raft"},
    {&Toolpath::isPerimeterInner, "perim-inner"},
    {&Toolpath::isPerimeterOuter, "perim-outer"},
    {&Toolpath::isPerimeterMiddle, "perim"},
    {&Toolpath::isFillSolid, "fill-solid"},
    {&Toolpath::isFillSparse, "fill-sparse"},
};

} // namespace

void Toolpath::setDisplayColor(ToolpathColor color)
{
    static const std::pair<ToolpathColor, hyUtil::Color> colors[] = {
        {ToolpathColor::Red, {1, 0, 0, 1}},
        {ToolpathColor::Yellow, {1, 1, 0, 1}},
        {ToolpathColor::Green, {0, 1, 0, 1}},
        {ToolpathColor::Cyan, {0, 1, 1, 1}},
        {ToolpathColor::Blue, {0, 0, 1, 1}},
        {ToolpathColor::Violet, {148 / 255.0f, 0, 211 / 255.0f, 1}},
        {ToolpathColor::White, {1, 1, 1, 1}},
    };
    for (const auto& [name, value] : colors) {
        if (name == color)
            m_displayColor = value;
    }
}

hyUtil::Color Toolpath::computeDisplayColor() const
{
    return hyUtil::HSVtoRGB({hueOf(*this), 1, brightnessOf(*this)});
}

std::ostream& operator<<(std::ostream& out, const Toolpath& toolpath)
{
    const ToolpathMetadata& m = toolpath.metadata;
    out << "[l=" << m.layer << ",p=" << m.polygonId << ",e=" << std::uint32_t(m.extruder)
        << "; r=" << m.regionId << ",pe=" << m.perimeterIndex << "] ";
    for (const auto& [applies, word] : kKindWords) {
        if ((toolpath.*applies)())
            out << word << ' ';
    }
    for (std::size_t i = 0; i < toolpath.size(); ++i)
        out << (i == 0 ? "" : ",") << toolpath[i];
    return out;
}

} // namespace zoTLP
