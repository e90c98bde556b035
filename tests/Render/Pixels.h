// Counting and reading the pixels of a rendered picture, and saving it for a look.
#pragma once

#include "Raster/Image.h"
#include "Resources/Platform/Codecs.h"

#include <cstdlib>
#include <fstream>
#include <functional>

namespace zoGR::testing {

using Picture = hyImage::TypedImage<hyImage::Byte4>;
using Pixel = hyImage::Byte4;

inline int countPixels(const Picture& picture, const std::function<bool(Pixel)>& test)
{
    int count = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            count += test(picture.at(x, y));
    }
    return count;
}

// Within a little of the colour in each of r, g and b.
inline bool near(Pixel p, int r, int g, int b, int tolerance = 3)
{
    return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance &&
           std::abs(p.b - b) <= tolerance;
}

inline std::function<bool(Pixel)> differsFrom(int r, int g, int b)
{
    return [=](Pixel p) { return !near(p, r, g, b, 8); };
}

// Into the folder that LAYERDESK_PICTURES names, if it is set: pictures to look at.
inline void keepPicture(const Picture& picture, const std::string& name)
{
    const char* folder = std::getenv("LAYERDESK_PICTURES");
    if (!folder)
        return;
    // Opaque, as the picture is seen on the screen.
    Picture opaque(picture);
    for (int y = 0; y < opaque.height(); ++y) {
        for (int x = 0; x < opaque.width(); ++x)
            opaque.at(x, y).a = 255;
    }
    std::ofstream(std::string(folder) + "/" + name + ".png", std::ios::binary)
        << zoRES::codecs::encodePNG(opaque);
}

} // namespace zoGR::testing
