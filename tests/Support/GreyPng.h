// Decodes a layer image with libpng, which checks its checksums too. Link PNG::PNG.
#pragma once

#include <png.h>

#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <vector>

struct GreyPng {
    explicit GreyPng(std::string_view file)
    {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        if (!png_image_begin_read_from_memory(&image, file.data(), file.size()))
            throw std::runtime_error(image.message);
        const bool isGrey = image.format == PNG_FORMAT_GRAY;
        width = int(image.width);
        height = int(image.height);
        pixels.resize(PNG_IMAGE_SIZE(image));
        if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) ||
            image.warning_or_error)
            throw std::runtime_error(image.message);
        if (!isGrey)
            throw std::runtime_error("Not an 8-bit grey image");
    }

    // Row 0 is the top.
    int at(int column, int row) const { return pixels.at(size_t(row) * width + column); }

    // In pixels; a grey pixel counts by its level.
    double litArea() const
    {
        uint64_t sum = 0;
        for (uint8_t level : pixels)
            sum += level;
        return double(sum) / 255.0;
    }

    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};
