// The working data of one history, which the algorithms share.
#pragma once

#include "Transaction/History/ObjectChecksum.h"
#include "Transaction/History/Tags.h"
#include "Transaction/Serialization.h"

#include <cstdlib>
#include <memory>

namespace zoTXN {

class MgrData {
public:
    MgrData()
    {
        if (std::getenv("ZO_TXN_CHECKSUM"))
            m_checksum = std::make_unique<ObjectChecksum>();
    }

    hy::Reference<SerializationFactory> serializationFty() const { return m_factory; }
    void replaceSerializationFty(hy::Reference<SerializationFactory> factory)
    {
        m_factory = std::move(factory);
    }

    SerializationSet& ss() { return m_serializationSet; }
    Tags& tags() { return m_tags; }

    // The bytes held by objects that are not extant.
    uint64_t& memoryOverhead() { return m_overhead; }

    // Null unless the environment asks for it.
    ObjectChecksum* checksum() { return m_checksum.get(); }

    void noteModified(Object* object)
    {
        if (m_checksum)
            m_checksum->onObjectModified(object);
    }

private:
    hy::Reference<SerializationFactory> m_factory = hy::make<SerializationFactory>();
    SerializationSet m_serializationSet;
    Tags m_tags;
    std::unique_ptr<ObjectChecksum> m_checksum;
    uint64_t m_overhead = 0;
};

} // namespace zoTXN
