// Operations on whole images.
#pragma once

#include "Raster/Image.h"

namespace hyImage {

// A new image of the given size. With `filtered`, every channel is interpolated when enlarging and
// averaged when shrinking, which suits premultiplied alpha; without, the nearest pixel is taken.
hy::Reference<TypedImage<Byte4>> resize(const TypedImage<Byte4>& image, int width, int height,
                                        bool filtered);

void imageFlipVertical(Image& image);

} // namespace hyImage
