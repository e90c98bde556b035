#include "Resources/Platform/Codecs.h"

#include <png.h>

namespace zoRES::codecs {

namespace {

struct PngImage : png_image {
    PngImage() : png_image{} { version = PNG_IMAGE_VERSION; }
    PngImage(const PngImage&) = delete;
    ~PngImage() { png_image_free(this); }
};

} // namespace

std::string encodePNG(const hyImage::Image& image)
{
    using hyImage::PixelType;
    if (image.pixelCount() == 0 || image.pixelType() == PixelType::Float2)
        return {};

    PngImage png;
    png.width = static_cast<png_uint_32>(image.width());
    png.height = static_cast<png_uint_32>(image.height());
    png.format = image.pixelType() == PixelType::Grey ? PNG_FORMAT_GRAY : PNG_FORMAT_RGBA;

    // Room for the worst case spares a first pass that only measures.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(png);
    std::string bytes(size, '\0');
    if (!png_image_write_to_memory(&png, bytes.data(), &size, 0, image.bytes(), 0, nullptr))
        return {};
    bytes.resize(size);
    return bytes;
}

hy::Reference<hyImage::Image> decodePNG(std::string_view bytes)
{
    PngImage png;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()) ||
        uint64_t{png.width} * png.height > kMaxDecodedPixels)
        return nullptr;

    png.format = PNG_FORMAT_RGBA;
    // Otherwise 16-bit files that name no gamma are taken as linear and come out too bright.
    png.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    auto image = hy::make<hyImage::TypedImage<hyImage::Byte4>>(static_cast<int>(png.width),
                                                               static_cast<int>(png.height));
    return png_image_finish_read(&png, nullptr, image->bytes(), 0, nullptr) ? image : nullptr;
}

} // namespace zoRES::codecs
