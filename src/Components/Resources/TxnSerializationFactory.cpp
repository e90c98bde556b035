/*
 * Puts undo snapshots under the cache's control, so that their contents can be written to a
 * stream, dropped from memory and read back when next locked. The factory makes a
 * PagingSerialization, which registers a key holding its own address. From that key the cache gets
 * a resource, which passes requests for size, writing and reading on to the snapshot. Key and
 * resource point to the snapshot without owning it, so it must stay at its address and outlive
 * their use of it.
 */
#include "Resources/TxnSerializationFactory.h"

#include "Keel/Hash.h"
#include "Keel/OS/IOStream.h"
#include "Trellis/Cache/Manager.h"
#include "Trellis/Debug.h"

#include <optional>
#include <stdexcept>

namespace zoRES {

namespace {

using zoTXN::Record;

// Its page is the number of records in 32 bits, the records and the member data, all as they lie in
// memory. They hold addresses, so only this process can read them back.
class PagingSerialization : public zoTXN::Serialization {
public:
    PagingSerialization(zoTXN::SerializationSet& set, std::vector<Record>& records,
                        std::unique_ptr<char[]> memberData, int length);

    uint64_t pageSize() const { return sizeof m_recordCount + getSizeInBytes(); }
    bool pageOut(hyOS::IOStream& stream) const;
    bool pageIn(hyOS::IOStream& stream) const;

private:
    void onLocked() const override;
    void onUnlocked() const override { m_lock.reset(); }

    // Uses the stored count because m_records is empty while the snapshot is paged out.
    size_t recordBytes() const { return m_recordCount * sizeof(Record); }
    size_t memberBytes() const { return static_cast<size_t>(getMemberDataLength()); }

    // Taken from the base's m_records, not from the constructor's argument, which the base
    // receives by non-const reference and may have emptied.
    const uint32_t m_recordCount;
    hy::Reference<hyKRCache::Shim> m_shim;
    // The cache's locks nest and a snapshot's do not, so it holds one at most.
    mutable std::optional<hyKRCache::ResourceLock> m_lock;
};

class SerializationResource : public hyKRCache::Resource {
public:
    explicit SerializationResource(const PagingSerialization& snapshot)
        : Resource(false), m_snapshot(snapshot)
    {}

    uint64_t onGetSize() const override { return m_snapshot.pageSize(); }
    bool onSerialize(hyOS::IOStream& stream) override { return m_snapshot.pageOut(stream); }
    bool onDeserialize(hyOS::IOStream& stream) override { return m_snapshot.pageIn(stream); }

private:
    const PagingSerialization& m_snapshot;
};

class SerializationKeyData : public hyKRCache::KeyData {
public:
    explicit SerializationKeyData(const PagingSerialization* snapshot) : m_snapshot(snapshot) {}

    bool hasPredeterminedSize() const override { return true; }
    uint64_t getPredeterminedSize() const override { return m_snapshot->pageSize(); }

    int onCompare(const KeyData* other) const override
    {
        // The cast holds only between keys of this type.
        const auto* that = static_cast<const SerializationKeyData*>(other);
        // Identity is the address: two snapshots with equal contents are still different keys.
        return hyKRCache::compareValues(m_snapshot, that->m_snapshot);
    }

    uint64_t onHash() const override
    {
        return hy::Hasher().add(getTypeHash()).addAddress(m_snapshot).getHash();
    }

    hy::Reference<hyKRCache::Resource> onCreateResource() override
    {
        return hy::make<SerializationResource>(*m_snapshot);
    }

private:
    const PagingSerialization* m_snapshot;
};

PagingSerialization::PagingSerialization(zoTXN::SerializationSet& set, std::vector<Record>& records,
                                         std::unique_ptr<char[]> memberData, int length)
    : Serialization(set, records, std::move(memberData), length),
      m_recordCount(static_cast<uint32_t>(m_records.size()))
{
    hyKRCache::Manager& cache = hyKRCache::getKeyResourceManager();
    // Nothing can rebuild an undo snapshot once it is lost, so its contents must be written out
    // before the memory is given up.
    m_shim = cache.getShim(hy::make<SerializationKeyData>(this), hyKRCache::KeyType::Irreplaceable);
    cache.setSerializable(m_shim);
    // The snapshot counts against the budget from now on.
    cache.accessResource(m_shim);
}

bool PagingSerialization::pageOut(hyOS::IOStream& stream) const
{
    // A write returns something true on failure. Memory is released only after all three have
    // succeeded, so a failed one leaves the snapshot intact.
    if (stream.write(&m_recordCount, sizeof m_recordCount, nullptr) ||
        stream.write(m_records.data(), recordBytes(), nullptr) ||
        stream.write(m_memberData.get(), memberBytes(), nullptr))
        return false;
    // Assigning a new vector gives the memory back, where clear() would keep the capacity.
    m_records = std::vector<Record>();
    m_memberData.reset();
    return true;
}

bool PagingSerialization::pageIn(hyOS::IOStream& stream) const
{
    // Everything is read into locals first, so a short page or a wrong count leaves the members
    // untouched.
    uint32_t recordCount = 0;
    std::vector<Record> records(m_recordCount);
    std::unique_ptr<char[]> memberData(new char[memberBytes()]);
    if (stream.readExactly(&recordCount, sizeof recordCount) || recordCount != m_recordCount ||
        stream.readExactly(records.data(), recordBytes()) ||
        stream.readExactly(memberData.get(), memberBytes()))
        return false;
    m_records = std::move(records);
    m_memberData = std::move(memberData);
    return true;
}

void PagingSerialization::onLocked() const
{
    // Access brings a paged-out snapshot back. If it is still out afterwards, reading failed, and
    // throwing keeps the caller from working on empty records.
    m_shim->getManager().accessResource(m_shim);
    if (m_shim->isPagedOut()) {
        constexpr char kMessage[] = "Cannot read an undo snapshot back from the paging store";
        zoSupport::zo_printf("%s\n", kMessage);
        throw std::runtime_error(kMessage);
    }
    // Taken after the check, so a failed call acquires no lock. If one is already held, it is kept
    // and no second is added.
    if (!m_lock)
        m_lock.emplace(m_shim);
}

} // namespace

std::unique_ptr<zoTXN::Serialization>
TxnSerializationFactory::onCreate(zoTXN::SerializationSet& set, std::vector<Record>& records,
                                  std::unique_ptr<char[]> memberData, int length)
{
    return std::make_unique<PagingSerialization>(set, records, std::move(memberData), length);
}

} // namespace zoRES
