// The key of an image file, which the published Loader reads. All keys of one path are equal.
#pragma once

#include "Keel/String.h"
#include "Resources/Images/ImageKey.h"

namespace zoRES {

class FilenameImageKeyData : public ImageKeyData {
public:
    // `assumedSize` is the room, in bytes, that the cache makes before it loads the image.
    FilenameImageKeyData(hyString::IString path, uint64_t assumedSize)
        : m_path(std::move(path)), m_assumedSize(assumedSize)
    {}

    bool hasPredeterminedSize() const override { return true; }
    uint64_t getPredeterminedSize() const override { return m_assumedSize; }
    int onCompare(const KeyData* other) const override;
    uint64_t onHash() const override;
    hy::Reference<hyKRCache::Resource> onCreateResource() override;

private:
    hyString::IString m_path;
    uint64_t m_assumedSize;
};

using FilenameImageKey = hyKRCache::Key<FilenameImageKeyData>;

} // namespace zoRES
