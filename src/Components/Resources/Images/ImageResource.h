// An image as the cache holds it. Paged out, it is its width and height (32 bits each, in the
// host's byte order) and its pixel bytes.
#pragma once

#include "Raster/Image.h"
#include "Trellis/Cache/KeyData.h"

namespace zoRES {

using Byte4Image = hyImage::TypedImage<hyImage::Byte4>;

// Null for an image of another pixel type.
inline hy::Reference<Byte4Image> asByte4(const hy::Reference<hyImage::Image>& image)
{
    return hy::dynamicCast<Byte4Image>(image);
}

class ImageResource : public hyKRCache::Resource {
public:
    ImageResource(hy::Reference<hyImage::Image> image, bool pinned)
        : Resource(pinned), m_image(std::move(image))
    {}

    // Null when the image could not be made.
    hy::Reference<hyImage::Image> getImage() const { return m_image; }

    uint64_t onGetSize() const override;
    bool onIsHeld() const override { return m_image && m_image->refCount() > 1; }
    // Only a Byte4 image that nobody else holds is paged.
    bool onSerialize(hyOS::IOStream& stream) override;
    // A failure leaves the resource without an image.
    bool onDeserialize(hyOS::IOStream& stream) override;

private:
    hy::Reference<hyImage::Image> m_image;
};

} // namespace zoRES
