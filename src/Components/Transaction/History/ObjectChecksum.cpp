#include "Transaction/History/ObjectChecksum.h"

#include "Keel/Hash.h"
#include "Transaction/Algorithms/Snapshots.h"
#include "Transaction/Object.h"

#include <mutex>

namespace zoTXN {

void ObjectChecksum::invalidateAll()
{
    for (auto& [object, entry] : m_entries)
        entry.valid = false;
}

void ObjectChecksum::check(MgrData& data)
{
    // The objects' hooks may create and delete objects, so a copy is walked.
    for (const auto& [object, entry] : decltype(m_entries)(m_entries)) {
        if (m_entries.count(object) > 0)
            m_entries[object] = {computeHash(data, object), true};
    }
}

uint32_t ObjectChecksum::computeHash(MgrData& data, Object* object)
{
    // With a fresh stamp the object would believe itself recorded, and not announce its next
    // change.
    const uint64_t stamp = object->m_txnStamp;
    const std::unique_ptr<Serialization> snapshot = SerializeObject(data)(object);
    object->m_txnStamp = stamp;

    const std::lock_guard lock(*snapshot);
    return static_cast<uint32_t>(hy::hashfunction(
        snapshot->getMemberData(), static_cast<size_t>(snapshot->getMemberDataLength())));
}

} // namespace zoTXN
