/*
 * Snapshots enter their size in the shared set when made and take it out when destroyed, so the
 * set's total follows those alive. The set must therefore outlive them.
 */
#include "Transaction/Serialization.h"

#include <utility>

namespace zoTXN {

void SerializationSet::add(const Serialization* snapshot)
{
    m_sizeInBytes += snapshot->getSizeInBytes();
}

void SerializationSet::remove(const Serialization* snapshot)
{
    m_sizeInBytes -= snapshot->getSizeInBytes();
}

// Empties the caller's vector. Three records and 100 bytes of members count as 3 * sizeof(Record)
// + 100.
Serialization::Serialization(SerializationSet& set, std::vector<Record>& records,
                             std::unique_ptr<char[]> memberData, int length)
    : m_records(std::exchange(records, {})), m_memberData(std::move(memberData)),
      m_memberDataLength(length), m_set(set),
      m_sizeInBytes(m_records.size() * sizeof(Record) + static_cast<uint64_t>(length))
{
    m_set.add(this);
}

Serialization::~Serialization()
{
    m_set.remove(this);
}

void Serialization::lock() const
{
    m_locked = true;
    try {
        onLocked();
    } catch (...) {
        // A lock that throws is never followed by unlock(), since a lock_guard whose constructor
        // fails has no destructor call, so the flag is taken back here.
        m_locked = false;
        throw;
    }
}

void Serialization::unlock() const
{
    m_locked = false;
    onUnlocked();
}

std::unique_ptr<Serialization> SerializationFactory::onCreate(SerializationSet& set,
                                                              std::vector<Record>& records,
                                                              std::unique_ptr<char[]> memberData,
                                                              int length)
{
    return std::make_unique<Serialization>(set, records, std::move(memberData), length);
}

} // namespace zoTXN
