/*
 * Converts colours between RGB and two cylindrical models, and hashes them. Both directions pass
 * through a HueSpan: hueSpan() measures it from RGB, colorOf() turns it back, and the public
 * conversions translate between the span and their model's other two values.
 */
#include "Keel/Color.h"

#include "Keel/Hash.h"

#include <algorithm>
#include <cmath>

namespace hyUtil {
namespace {

constexpr float kSectorAngle = 60; // degrees between a primary and a secondary colour

// What both cylindrical models share: a hue, and the least and greatest of the three components.
struct HueSpan {
    float hue;
    float low;
    float high;
};

HueSpan hueSpan(const Color& color)
{
    const auto [low, high] = std::minmax({color.r, color.g, color.b});
    const float chroma = high - low;
    if (chroma == 0)
        return {0, low, high};

    // Sectors count from red at 0 through green at 2 to blue at 4. For (0, 0.5, 1), (0 - 0.5) / 1
    // + 4 = 3.5, hue 210.
    const float sector = high == color.r   ? (color.g - color.b) / chroma
                         : high == color.g ? (color.b - color.r) / chroma + 2
                                           : (color.r - color.g) / chroma + 4;
    return {kSectorAngle * (sector < 0 ? sector + 6 : sector), low, high};
}

Color colorOf(const HueSpan& span, float alpha)
{
    const auto component = [&](float primarySector) {
        // Distance around the circle, at most 3 sectors: up to 1 gives high, from 2 on low, linear
        // between. At hue 210 green is 1.5 away, so halfway.
        const float away = std::abs(std::remainder(span.hue / kSectorAngle - primarySector, 6.0f));
        return span.high - (span.high - span.low) * std::clamp(away - 1, 0.0f, 1.0f);
    };
    return {component(0), component(2), component(4), alpha};
}

} // namespace

HSL RGBtoHSL(const Color& color)
{
    const auto [hue, low, high] = hueSpan(color);
    // The widest span this lightness allows; it is 0 for black and white, whose saturation is then
    // 0.
    const float room = 1 - std::abs(high + low - 1);
    return {hue, room > 0 ? (high - low) / room : 0, (high + low) / 2};
}

HSV RGBtoHSV(const Color& color)
{
    const auto [hue, low, high] = hueSpan(color);
    return {hue, high > 0 ? (high - low) / high : 0, high};
}

Color HSLtoRGB(const HSL& hsl, float alpha)
{
    const float halfChroma = hsl.s * std::min(hsl.l, 1 - hsl.l);
    return colorOf({hsl.h, hsl.l - halfChroma, hsl.l + halfChroma}, alpha);
}

Color HSVtoRGB(const HSV& hsv, float alpha)
{
    return colorOf({hsv.h, hsv.v * (1 - hsv.s), hsv.v}, alpha);
}

std::uint64_t hashValue(const Color& color)
{
    // Adding 0 turns -0 into 0, so that equal colours hash alike.
    const float components[] = {color.r + 0.0f, color.g + 0.0f, color.b + 0.0f, color.a + 0.0f};
    return hy::hashfunction(components, sizeof components);
}

} // namespace hyUtil
