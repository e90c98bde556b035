// A snapshot: what is kept of an object in order to put it back. It is good only for that object,
// in this process.
#pragma once

#include "Keel/Reference.h"
#include "Transaction/Serializer.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace zoTXN {

// One call that an object made on its serializer.
struct Record {
    enum class Kind : int32_t { BeginScope, Member, EndScope };

    union Handler {
        RestoreFunction restore;      // of a BeginScope; may be null
        const IOMethodTable* methods; // of a Member
    };

    Kind kind = Kind::BeginScope;
    void* address = nullptr;
    Handler handler{};
};

static_assert(sizeof(Record) == 24, "records are paged out as they lie in memory");

class Serialization;

// The running total of the sizes of one manager's snapshots.
class SerializationSet {
public:
    void add(const Serialization* snapshot);
    void remove(const Serialization* snapshot);
    uint64_t getSizeInBytes() const { return m_sizeInBytes; }

private:
    uint64_t m_sizeInBytes = 0;
};

class Serialization {
public:
    // Takes over the records, leaving `records` empty.
    Serialization(SerializationSet& set, std::vector<Record>& records,
                  std::unique_ptr<char[]> memberData, int length);
    Serialization(const Serialization&) = delete;
    Serialization& operator=(const Serialization&) = delete;
    virtual ~Serialization();

    // These bracket every use of the records and the member data. They do not nest. Locking throws
    // if a derived snapshot cannot get its contents back, and the snapshot then stays unlocked.
    void lock() const;
    void unlock() const;
    bool isLocked() const { return m_locked; }

    const std::vector<Record>& getRecords() const { return m_records; }
    const char* getMemberData() const { return m_memberData.get(); }

    // These two stay as they are when the contents are moved away.
    int getMemberDataLength() const { return m_memberDataLength; }
    uint64_t getSizeInBytes() const { return m_sizeInBytes; }

protected:
    virtual void onLocked() const {}
    virtual void onUnlocked() const {}

    // A derived snapshot may move these away while it is unlocked, and brings them back in
    // onLocked.
    mutable std::vector<Record> m_records;
    mutable std::unique_ptr<char[]> m_memberData;

private:
    const int m_memberDataLength;
    SerializationSet& m_set;
    const uint64_t m_sizeInBytes;
    mutable bool m_locked = false;
};

// Makes all the snapshots of one manager. A derived factory makes its own kind.
class SerializationFactory : public hy::ReferenceCount {
public:
    std::unique_ptr<Serialization> create(SerializationSet& set, std::vector<Record>& records,
                                          std::unique_ptr<char[]> memberData, int length)
    {
        return onCreate(set, records, std::move(memberData), length);
    }

protected:
    virtual std::unique_ptr<Serialization> onCreate(SerializationSet& set,
                                                    std::vector<Record>& records,
                                                    std::unique_ptr<char[]> memberData, int length);
};

} // namespace zoTXN
