// The key of an image that is already in memory. Each is a key of its own, even for the same image.
#pragma once

#include "Resources/Images/ImageKey.h"

namespace zoRES {

class UniqueImageKeyData : public ImageKeyData {
public:
    explicit UniqueImageKeyData(hy::Reference<hyImage::Image> image) : m_image(std::move(image)) {}

    bool isResidential() const override { return true; }

    int onCompare(const KeyData* other) const override
    {
        return hyKRCache::compareValues<const KeyData*>(this, other);
    }

    uint64_t onHash() const override { return reinterpret_cast<uintptr_t>(this); }

    // Gives the image away: while the key data held it, paging could free nothing.
    hy::Reference<hyKRCache::Resource> onCreateResource() override
    {
        return hy::make<ImageResource>(std::move(m_image), false);
    }

private:
    hy::Reference<hyImage::Image> m_image;
};

using UniqueImageKey = hyKRCache::Key<UniqueImageKeyData>;

} // namespace zoRES
