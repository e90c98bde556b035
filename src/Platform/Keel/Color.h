// Colours and the conversions between their models. Hues are degrees, all else is 0..1.
#pragma once

#include <cstdint>

namespace hyUtil {

struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 1;

    static const Color white;
    static const Color red;
    static const Color green;
    static const Color blue;

    friend bool operator==(const Color& x, const Color& y)
    {
        return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
    }
    friend bool operator!=(const Color& x, const Color& y) { return !(x == y); }
};

inline constexpr Color Color::white{1, 1, 1, 1};
inline constexpr Color Color::red{1, 0, 0, 1};
inline constexpr Color Color::green{0, 1, 0, 1};
inline constexpr Color Color::blue{0, 0, 1, 1};

struct HSL {
    float h = 0;
    float s = 0;
    float l = 0;
};

struct HSV {
    float h = 0;
    float s = 0;
    float v = 0;
};

// A grey has hue 0.
HSL RGBtoHSL(const Color& color);
HSV RGBtoHSV(const Color& color);

// Any hue is taken modulo 360.
Color HSLtoRGB(const HSL& hsl, float alpha = 1);
Color HSVtoRGB(const HSV& hsv, float alpha = 1);

std::uint64_t hashValue(const Color& color);

} // namespace hyUtil
