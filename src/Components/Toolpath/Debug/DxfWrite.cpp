#include "Toolpath/Debug/DxfWrite.h"

#include "Keel/OS/File.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <set>
#include <string_view>

namespace zoTLP {
namespace {

constexpr int kCoordinateDecimals = 4;

using Rgb = std::array<float, 3>; // 0 to 255
using Palette = std::array<Rgb, 256>;

// How much of one primary a hue holds, in quarters. The wheel has 24 hues, and `hue` is counted
// from that primary.
int quartersOfPrimary(int hue)
{
    return std::clamp(8 - std::min(hue, 24 - hue), 0, 4);
}

// The entries 10 to 249: ten shades of each hue, five lightnesses in a full and a pastel form.
Rgb wheelColor(int index)
{
    constexpr int kLightnessPercent[] = {100, 65, 50, 30, 15};
    constexpr int kLastWholeNumberedIndex = 33;
    const int hue = index / 10 - 1, shade = index % 10;

    Rgb color{};
    for (int channel = 0; channel < 3; ++channel) {
        const int quarters = quartersOfPrimary((hue + 24 - 8 * channel) % 24);
        const int eighths = shade % 2 == 0 ? 2 * quarters : 4 + quarters;
        const int tenThousandths = (eighths * kLightnessPercent[shade / 2] * 25 + 1) / 2;
        const double value = tenThousandths * 255 / 10000.0;
        color[channel] = float(index <= kLastWholeNumberedIndex ? std::round(value) : value);
    }
    return color;
}

Palette makePalette()
{
    Palette palette = {{{0, 0, 0},
                        {255, 0, 0},
                        {255, 255, 0},
                        {0, 255, 0},
                        {0, 255, 255},
                        {0, 0, 255},
                        {255, 0, 255},
                        {0, 0, 0},
                        {1, 1, 1},
                        {2, 2, 2}}};
    int index = 10;
    for (; index < 250; ++index)
        palette[index] = wheelColor(index);
    for (double grey : {0.33, 0.464, 0.598, 0.732, 0.866, 1.0})
        palette[index++].fill(float(grey * 255));
    return palette;
}

std::string lines(std::initializer_list<std::string_view> texts)
{
    std::string joined;
    for (std::string_view text : texts)
        joined.append(text).push_back('\r');
    return joined;
}

std::string patternedLinetype(std::string_view name, std::string_view description,
                              std::string_view period, std::string_view stroke,
                              std::string_view gap)
{
    return lines({"  0", "LTYPE", "  2", name, " 70", "     0", "  3", description}) +
           lines({" 72", "    65", " 73", "     2", " 40", period, " 49", stroke, " 49", gap});
}

std::string linetypeTable()
{
    return lines({"0", "TABLE", "2", "LTYPE", "70", "4"}) +
           lines({"0", "LTYPE", "2", "CONTINUOUS", "70", "0", "3", "Solid line"}) +
           lines({" 72", "    65", " 73", "     0", " 40", "0.0"}) +
           patternedLinetype("DOT", "Dot . . . . . . . . . . . . . . . . . . . . . .", "1.25",
                             "0.0", "-1.25") +
           patternedLinetype("DASHED", "Dashed __ __ __ __ __ __ __ __ __ __ __ __ __ _", "0.75",
                             "1.5", "-0.75") +
           lines({"  0", "ENDTAB"});
}

const char* linetypeName(ToolpathLinetype linetype)
{
    if (linetype == ToolpathLinetype::RapidDry)
        return "DASHED";
    return linetype == ToolpathLinetype::RapidLeaky ? "DOT" : "CONTINUOUS";
}

} // namespace

hyUtil::Error DxfWrite::writeDXF(const std::string& path, const ToolpathGroup& group)
{
    hyOS::File file{hyOS::Filename(path)};
    if (hyUtil::Error error = file.open(hyOS::File::Mode::Write))
        return error;
    const std::string text = generateDXF(group);
    const hyUtil::Error writeError = file.write(text.data(), text.size());
    const hyUtil::Error closeError = file.close();
    return writeError ? writeError : closeError;
}

std::string DxfWrite::generateDXF(const ToolpathGroup& group)
{
    std::string text = generateDXFBeginningToEntitySection(group);
    for (const Toolpath& toolpath : group)
        text += generateDXFPolyline(toolpath);
    return text + generateDXFEnding();
}

std::string DxfWrite::generateDXFBeginningToEntitySection(const ToolpathGroup& group)
{
    return lines({"0", "SECTION", "2", "TABLES"}) + linetypeTable() + generateDXFLayerTable(group) +
           lines({"0", "ENDSEC", "0", "SECTION", "2", "ENTITIES"});
}

std::string DxfWrite::generateDXFLayerTable(const ToolpathGroup& group)
{
    std::set<std::string> names;
    for (const Toolpath& toolpath : group)
        names.insert(toolpath.getDxfLayer());

    std::string text = lines({"0", "TABLE", "2", "LAYER", "70", "6", "0"});
    for (const std::string& name : names)
        text += generateDXFLayerEntry(name);
    return text + lines({"ENDTAB"});
}

// The last line is the group code of whatever follows.
std::string DxfWrite::generateDXFLayerEntry(const std::string& name)
{
    return lines({"LAYER", "2", name, "70", "64", "62", "7", "6", "CONTINUOUS", "0"});
}

std::string DxfWrite::generateDXFPolyline(const Toolpath& toolpath)
{
    const std::string color = std::to_string(computeDxfColorIndex(toolpath.getDisplayColor()));
    std::string text = lines({"0", "POLYLINE", "8", toolpath.getDxfLayer(), "66", "1", "70", "8",
                              "62", color, "6", linetypeName(toolpath.getLinetype())});
    for (const ToolpathPoint& point : toolpath.points)
        text += generateDXFVertex(point);
    return text + lines({"0", "SEQEND"});
}

std::string DxfWrite::generateDXFVertex(const ToolpathPoint& point)
{
    const auto number = [](float value) { return floatToString(value, kCoordinateDecimals); };
    return lines({"0", "VERTEX", "8", "0", "10", number(point.x), "20", number(point.y), "30",
                  number(point.z), "70", "32"});
}

std::string DxfWrite::generateDXFEnding()
{
    return lines({"0", "ENDSEC", "0", "EOF"});
}

int DxfWrite::computeDxfColorIndex(const hyUtil::Color& color)
{
    static const Palette palette = makePalette();
    const auto distance = [&](const Rgb& entry) {
        return float(double(std::abs(color.r * 255 - entry[0])) +
                     double(std::abs(color.g * 255 - entry[1])) +
                     double(std::abs(color.b * 255 - entry[2])));
    };
    const auto nearest =
        std::min_element(palette.begin(), palette.end(),
                         [&](const Rgb& a, const Rgb& b) { return distance(a) < distance(b); });
    return int(nearest - palette.begin());
}

std::string DxfWrite::floatToString(float value, int precision)
{
    constexpr int kLongestWholePart = std::numeric_limits<float>::max_exponent10 + 3;
    precision = std::max(precision, 0);
    std::string text(std::size_t(kLongestWholePart + precision), '\0');
    const auto result = std::to_chars(text.data(), text.data() + text.size(), double(value),
                                      std::chars_format::fixed, precision);
    text.resize(std::size_t(result.ptr - text.data()));
    return text;
}

} // namespace zoTLP
