/*
 * Resizes four-channel images and flips any image in place. Resizing works one axis at a time:
 * weighted source positions are computed once for the columns and once for the rows, then each
 * target row is blended from source rows into floats, and its pixels from that row. Values are
 * rounded only at the end.
 */
#include "Raster/Operations.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace hyImage {
namespace {

constexpr int kChannels = 4;

struct Tap {
    int source;
    float weight;
};

// For each target pixel along one axis, the source pixels that make it. The filter is a tent that
// widens when shrinking, so that no source pixel is skipped.
std::vector<std::vector<Tap>> computeTaps(int sourceSize, int targetSize, bool filtered)
{
    const double step = double(sourceSize) / targetSize;
    const double radius = std::max(step, 1.0);
    std::vector<std::vector<Tap>> taps(targetSize);
    for (int target = 0; target < targetSize; ++target) {
        const double centre = (target + 0.5) * step;
        if (!filtered) {
            taps[target].push_back({std::min(int(centre), sourceSize - 1), 1.0f});
            continue;
        }
        float total = 0.0f;
        const int last = std::min(int(centre + radius), sourceSize - 1);
        for (int source = std::max(int(centre - radius), 0); source <= last; ++source) {
            // Shrinking 4 pixels to 2 gives step and radius 2. Target 0 has its centre at 1.0, so
            // sources 0 to 3 weigh 0.75, 0.75, 0.25 and -0.25; the last is dropped.
            const auto weight = float(1.0 - std::abs(source + 0.5 - centre) / radius);
            if (weight > 0.0f) {
                taps[target].push_back({source, weight});
                total += weight;
            }
        }
        // The image's edge can cut the tent off, so dividing by the total keeps the brightness:
        // 0.75 of 1.75 becomes 3/7.
        for (Tap& tap : taps[target])
            tap.weight /= total;
    }
    return taps;
}

void blendRows(const Image& image, const std::vector<Tap>& rows, std::vector<float>& blended)
{
    // Clears the previous row's sums, since the caller passes the same vector for each target row.
    blended.assign(image.bytesPerRow(), 0.0f);
    for (const Tap& tap : rows) {
        const uint8_t* row = image.bytes() + tap.source * image.bytesPerRow();
        for (size_t i = 0; i < blended.size(); ++i)
            blended[i] += tap.weight * row[i];
    }
}

Byte4 blendColumns(const std::vector<float>& row, const std::vector<Tap>& columns)
{
    const auto channel = [&](int index) {
        // Starting at a half makes the truncating cast round to nearest: 99.6 becomes 100.1, then
        // 100.
        float sum = 0.5f;
        for (const Tap& tap : columns)
            sum += tap.weight * row[size_t(tap.source) * kChannels + index];
        return uint8_t(std::min(sum, 255.0f));
    };
    return {channel(0), channel(1), channel(2), channel(3)};
}

} // namespace

hy::Reference<TypedImage<Byte4>> resize(const TypedImage<Byte4>& image, int width, int height,
                                        bool filtered)
{
    auto result = hy::make<TypedImage<Byte4>>(width, height);
    // Without source pixels there is nothing to sample, so the result stays all zero.
    if (image.pixelCount() == 0 || result->pixelCount() == 0)
        return result;

    const auto columnTaps = computeTaps(image.width(), width, filtered);
    const auto rowTaps = computeTaps(image.height(), height, filtered);
    std::vector<float> row;
    for (int y = 0; y < height; ++y) {
        blendRows(image, rowTaps[y], row);
        for (int x = 0; x < width; ++x)
            result->at(x, y) = blendColumns(row, columnTaps[x]);
    }
    return result;
}

void imageFlipVertical(Image& image)
{
    const size_t stride = image.bytesPerRow();
    // The middle row of an odd height stays put, and a height of 0 starts with bottom at -1, so
    // nothing is swapped.
    for (int top = 0, bottom = image.height() - 1; top < bottom; ++top, --bottom) {
        uint8_t* row = image.bytes() + top * stride;
        std::swap_ranges(row, row + stride, image.bytes() + bottom * stride);
    }
}

} // namespace hyImage
