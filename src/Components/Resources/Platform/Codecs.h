// PNG and JPEG in memory. An encoder that fails gives no bytes, a decoder that fails gives null.
#pragma once

#include "Raster/Image.h"

#include <string>
#include <string_view>

namespace zoRES::codecs {

// A header is only a claim, so nothing larger is allocated on its word.
constexpr uint64_t kMaxDecodedPixels = uint64_t{16384} * 16384;

std::string encodePNG(const hyImage::Image& image);
hy::Reference<hyImage::Image> decodePNG(std::string_view bytes);

// Quality runs from 0 to 1. Alpha is dropped.
std::string encodeJPEG(const hyImage::Image& image, float quality);
hy::Reference<hyImage::Image> decodeJPEG(std::string_view bytes);

} // namespace zoRES::codecs
