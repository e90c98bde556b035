// Charges memory that is held outside the cache to the cache's budget, for as long as it lives.
#pragma once

#include "Trellis/Cache/Manager.h"

namespace zoRES {

class ExternalResource : public hy::ReferenceCount {
public:
    explicit ExternalResource(uint64_t bytes) : m_bytes(bytes)
    {
        hyKRCache::getKeyResourceManager().allocatingExternalResource(m_bytes);
    }

    ExternalResource(const ExternalResource&) = delete;
    ExternalResource& operator=(const ExternalResource&) = delete;

    ~ExternalResource() override
    {
        hyKRCache::getKeyResourceManager().deletedExternalResource(m_bytes);
    }

private:
    uint64_t m_bytes;
};

} // namespace zoRES
