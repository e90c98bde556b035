// Cache keys that stand for a data sink or a domain. Keys of the same object are equal.
#pragma once

#include "Trellis/Cache/KeyData.h"
#include "Trellis/DataSink.h"

namespace zoSupport {
class Domain;
}

namespace zoRES {

// `Pointer` is a plain pointer or a reference.
template <class Pointer>
class ObjectResource : public hyKRCache::Resource {
public:
    explicit ObjectResource(Pointer object) : Resource(false), m_object(std::move(object)) {}

    Pointer get() const { return m_object; }
    uint64_t onGetSize() const override { return kSize; }

private:
    static constexpr uint64_t kSize = 24; // bytes

    Pointer m_object;
};

template <class Pointer>
class ObjectKeyData : public hyKRCache::KeyData {
public:
    using ResourceType = ObjectResource<Pointer>;

    explicit ObjectKeyData(Pointer object) : m_object(std::move(object)) {}

    int onCompare(const KeyData* other) const override
    {
        return hyKRCache::compareValues(m_object,
                                        static_cast<const ObjectKeyData*>(other)->m_object);
    }

    uint64_t onHash() const override { return std::hash<Pointer>()(m_object); }

    hy::Reference<hyKRCache::Resource> onCreateResource() override
    {
        return hy::make<ResourceType>(m_object);
    }

protected:
    Pointer m_object;
};

class DataSinkKeyData : public ObjectKeyData<hy::Reference<zoSupport::DataSink>> {
public:
    using ObjectKeyData::ObjectKeyData;

    hy::Reference<zoSupport::DataSink> getSink() const { return m_object; }
};

// Does not own the domain.
class DomainKeyData : public ObjectKeyData<zoSupport::Domain*> {
public:
    using ObjectKeyData::ObjectKeyData;

    zoSupport::Domain* getDomain() const { return m_object; }
};

using DataSinkResource = DataSinkKeyData::ResourceType;
using DomainResource = DomainKeyData::ResourceType;

} // namespace zoRES
