#include "Resources/Images/Generators.h"

#include "Raster/Operations.h"
#include "Resources/ExternalResource.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace zoRES {

namespace {

using hyImage::Byte4;

// Clamps, then truncates; NaN gives 0.
uint8_t asByte(double level)
{
    return level > 0 ? static_cast<uint8_t>(std::min(level, 255.0)) : 0;
}

Byte4 asPixel(const hyUtil::Color& color)
{
    return {asByte(color.r * 255.0), asByte(color.g * 255.0), asByte(color.b * 255.0),
            asByte(color.a * 255.0)};
}

// Halves round to even, and nothing shrinks to less than a pixel.
int asSide(double pixels)
{
    return pixels > 1 ? static_cast<int>(std::nearbyint(std::min<double>(pixels, INT_MAX))) : 1;
}

uint64_t byteSize(int width, int height)
{
    return static_cast<uint64_t>(std::max(width, 0)) * static_cast<uint64_t>(std::max(height, 0)) *
           sizeof(Byte4);
}

template <class Change>
hy::Reference<hyImage::Image> mapPixels(const hy::Reference<Byte4Image>& input, Change change)
{
    if (!input)
        return nullptr;
    const ExternalResource charge(input->byteSize());
    auto output = hy::make<Byte4Image>(input->width(), input->height());
    std::transform(input->pixels(), input->pixels() + input->pixelCount(), output->pixels(),
                   change);
    return output;
}

hy::Reference<hyImage::Image> resized(const Byte4Image& input, double width, double height)
{
    const ExternalResource charge(byteSize(asSide(width), asSide(height)));
    return hyImage::resize(input, asSide(width), asSide(height), true);
}

} // namespace

hy::Reference<hyImage::Image> ReplaceColorGenerator::onGenerate(const ImageKeys& inputs) const
{
    const Byte4 color = asPixel(std::get<0>(m_parameters));
    return mapPixels(firstImage(inputs), [&](Byte4 pixel) {
        return Byte4{color.r, color.g, color.b, pixel.a};
    });
}

hy::Reference<hyImage::Image> MultColorGenerator::onGenerate(const ImageKeys& inputs) const
{
    const hyUtil::Color& color = std::get<0>(m_parameters);
    const auto times = [](float level, float factor) { return asByte(level / 255 * factor * 255); };
    return mapPixels(firstImage(inputs), [&](Byte4 pixel) {
        return Byte4{times(pixel.r, color.r), times(pixel.g, color.g), times(pixel.b, color.b),
                     pixel.a};
    });
}

hy::Reference<hyImage::Image> PremultAlphaGenerator::onGenerate(const ImageKeys& inputs) const
{
    return mapPixels(firstImage(inputs), [](Byte4 pixel) {
        const auto faded = [&](uint8_t level) {
            return static_cast<uint8_t>(level * pixel.a >> 8);
        };
        return Byte4{faded(pixel.r), faded(pixel.g), faded(pixel.b), pixel.a};
    });
}

uint64_t ScaleGenerator::getPredeterminedSize(const ImageKeys& inputs) const
{
    const auto [scale] = m_parameters;
    const double bytes =
        static_cast<double>(InputSizedGenerator::getPredeterminedSize(inputs)) * scale * scale;
    return bytes > 0 ? static_cast<uint64_t>(std::min(bytes, static_cast<double>(INT64_MAX))) : 0;
}

hy::Reference<hyImage::Image> ScaleGenerator::onGenerate(const ImageKeys& inputs) const
{
    const auto [scale] = m_parameters;
    const auto input = firstImage(inputs);
    return input ? resized(*input, input->width() * scale, input->height() * scale) : nullptr;
}

uint64_t ResampleGenerator::getPredeterminedSize(const ImageKeys&) const
{
    const auto [side] = m_parameters;
    return byteSize(side, side);
}

hy::Reference<hyImage::Image> ResampleGenerator::onGenerate(const ImageKeys& inputs) const
{
    const auto input = firstImage(inputs);
    if (!input)
        return nullptr;
    const double side = std::get<0>(m_parameters);
    const double width = input->width();
    const double height = input->height();
    return width > height ? resized(*input, side, height * (side / width))
                          : resized(*input, width * (side / height), side);
}

uint64_t SolidColorGenerator::getPredeterminedSize(const ImageKeys&) const
{
    const auto& [color, width, height] = m_parameters;
    return byteSize(width, height);
}

hy::Reference<hyImage::Image> SolidColorGenerator::onGenerate(const ImageKeys& inputs) const
{
    const auto& [color, width, height] = m_parameters;
    const ExternalResource charge(getPredeterminedSize(inputs));
    auto image = hy::make<Byte4Image>(std::max(width, 0), std::max(height, 0));
    std::fill_n(image->pixels(), image->pixelCount(), asPixel(color));
    return image;
}

} // namespace zoRES
