// The one handle for images: a cache key that says how to obtain an image, and shares it with every
// equal key. The cache makes the image when it is first asked for, and may drop or page it later.
//
//     ImageKey icon = loader.createImageKey("Support/arrow.png", 0);
//     int width = icon->xSize();
//     auto pixels = imageOf(icon);
#pragma once

#include "Keel/Linear/Vector.h"
#include "Resources/Images/ImageResource.h"
#include "Trellis/Cache/Key.h"

namespace zoRES {

class ImageKeyAccessor;

class ImageKeyData : public hyKRCache::KeyData {
public:
    using ResourceType = ImageResource;
    using Accessor = ImageKeyAccessor;

    void onResourceCleared() override { m_facts = {}; }

private:
    friend class ImageKeyAccessor;

    // Looked up once, so that later queries need not bring the image back into memory.
    struct Facts {
        hyLinear::Vector2 size{0, 0}; // A width of 0 stands for "not known yet".
        bool premultiplied = false;
    } m_facts;
};

using ImageKey = hyKRCache::Key<ImageKeyData>;

// What the arrow operator of an image key gives. Without an image all answers are 0 or false.
class ImageKeyAccessor {
public:
    explicit ImageKeyAccessor(ImageKey key) : m_key(std::move(key)) {}

    const ImageKeyAccessor* operator->() const { return this; }

    int xSize() const { return static_cast<int>(size().x); }
    int ySize() const { return static_cast<int>(size().y); }
    const hyLinear::Vector2& size() const { return facts().size; }
    // Whether no pixel has a colour byte above its alpha.
    bool hasPremultAlpha() const { return facts().premultiplied; }

private:
    const ImageKeyData::Facts& facts() const;

    ImageKey m_key;
};

// Null for the null key and for an image that could not be made.
hy::Reference<hyImage::Image> imageOf(const ImageKey& key);

} // namespace zoRES
