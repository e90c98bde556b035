#include "Resources/Images/ImageKey.h"

#include <algorithm>

namespace zoRES {

namespace {

bool isPremultiplied(const Byte4Image& image)
{
    return std::all_of(image.pixels(), image.pixels() + image.pixelCount(), [](hyImage::Byte4 p) {
        return p.a >= std::max({p.r, p.g, p.b});
    });
}

} // namespace

const ImageKeyData::Facts& ImageKeyAccessor::facts() const
{
    static const ImageKeyData::Facts kNone;
    if (!m_key)
        return kNone;

    ImageKeyData::Facts& facts = m_key.getKeyData()->m_facts;
    if (facts.size.x != 0)
        return facts;
    if (const auto image = imageOf(m_key)) {
        const auto pixels = asByte4(image);
        facts.size = hyLinear::Vector2(image->width(), image->height());
        facts.premultiplied = pixels && isPremultiplied(*pixels);
    }
    return facts;
}

hy::Reference<hyImage::Image> imageOf(const ImageKey& key)
{
    const auto resource = key.access();
    return resource ? resource->getImage() : nullptr;
}

} // namespace zoRES
