/*
 * Checks that undo snapshots can be paged out of memory and come back byte for byte.
 * TxnSerializationFactory makes the snapshots, and the fixture's cache evicts them once its memory
 * budget is exceeded. Two tests drive a whole transaction manager under a budget far below what
 * its history needs. The others build one small snapshot by hand and look at its page, its
 * locking, a failed write and damaged bytes.
 */
#include "Resources/TxnSerializationFactory.h"
#include "ResourcesFixture.h"
#include "Transaction/Manager.h"
#include "Transaction/RandomEditor.h"
#include "Transaction/RefCountedObject.h"

namespace {

using Bytes = std::array<char, 500>;

} // namespace

namespace zoTXN {

// These specializations store the array as 500 raw bytes. They have to be declared before
// Note::onTransact, whose call of member(bytes) would otherwise instantiate the general template
// first.
template <>
void IOMethods<Bytes>::callWrite(Writer& writer, const void* member)
{
    writer.writeData(member, sizeof(Bytes));
}

template <>
void IOMethods<Bytes>::callRead(Reader& reader, void* member)
{
    reader.readData(member, sizeof(Bytes));
}

// Plain bytes own nothing, so there is nothing to release.
template <>
void IOMethods<Bytes>::callClear(Clear&, void*)
{}

} // namespace zoTXN

namespace {

// Byte i is seed * 31 + i * 7, cut to eight bits; pattern(1)[2] is 45. As 31 is odd, seeds below
// 256 differ in every byte, so no two steps of a test can be confused.
Bytes pattern(int seed)
{
    Bytes bytes;
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = char(seed * 31 + i * 7);
    return bytes;
}

class Note : public zoTXN::RefCountedObject {
public:
    using RefCountedObject::RefCountedObject;

    void set(const Bytes& value)
    {
        // Announced before the assignment, while the old bytes are still there to be recorded.
        txnWillChange();
        bytes = value;
    }

    Bytes bytes{};

private:
    void onTransact(zoTXN::Serializer& serializer) override
    {
        // The base class's part and the bytes both belong between beginScope and endScope for this
        // object.
        serializer.beginScope(this, nullptr);
        Object::onTransact(serializer);
        serializer.member(bytes);
        serializer.endScope(this);
    }
};

class SnapshotPaging : public CacheFixture {
protected:
    // Of three records and ten bytes, already paged out unless the store refuses.
    std::unique_ptr<zoTXN::Serialization> evictedSnapshot()
    {
        std::vector<zoTXN::Record> records(3);
        records[2].address = this;
        auto data = std::make_unique<char[]>(10);
        std::copy_n("0123456789", 10, data.get());
        auto snapshot = zoRES::TxnSerializationFactory().create(set, records, std::move(data), 10);
        // With no memory allowed, the cache has to page the snapshot out at once. If the store
        // refuses the write, it stays in memory.
        cache.setMemoryBudget(0);
        return snapshot;
    }

    bool isIntact(const zoTXN::Serialization& snapshot) const
    {
        // The record count is tested first for a reason: a paged-out snapshot has no records and
        // its member data is null, which must not reach the string constructor.
        return snapshot.getRecords().size() == 3 && snapshot.getRecords()[2].address == this &&
               std::string(snapshot.getMemberData(), 10) == "0123456789";
    }

    zoTXN::SerializationSet set;
};

} // namespace

TEST_F(SnapshotPaging, UndoAndRedoRestoreTheExactBytesUnderATinyBudget)
{
    // Room for three arrays of 500 bytes, while the 40 steps need over 20000.
    cache.setMemoryBudget(1500);
    zoTXN::Manager manager;
    manager.initialize();
    manager.setSerializationFactory(hy::make<zoRES::TxnSerializationFactory>());
    const auto note = hy::make<Note>(manager);

    constexpr int kSteps = 40;
    std::vector<hy::Reference<zoTXN::State>> states;
    for (int step = 0; step < kSteps; ++step) {
        manager.startTransaction();
        note->set(pattern(step));
        states.push_back(manager.commitTransaction());
    }
    // The overhead counts paged-out snapshots too, since it exceeds the budget many times over.
    EXPECT_GT(manager.getMemoryOverhead(), kSteps * sizeof(Bytes));

    // The jumps go both ways and over different distances, so undo and redo each cross snapshots
    // that were evicted.
    for (const int step : {38, 0, 39, 17, 3, 25}) {
        manager.rollToState(states[step]);
        EXPECT_EQ(note->bytes, pattern(step)) << step;
        EXPECT_LE(cache.getMemoryUsed(), 1500u);
    }
}

TEST_F(SnapshotPaging, RandomEditingUnderATinyBudgetAgreesWithCopyingEveryState)
{
    // Room for two snapshots of a node.
    constexpr uint64_t kBudget = 300; // bytes
    cache.setMemoryBudget(kBudget);
    uint64_t mostKeptForUndo = 0; // bytes
    for (unsigned seed = 0; seed < 40 && !HasFailure(); ++seed) {
        SCOPED_TRACE(seed);
        // Seeds 0 to 3 pair both values of this flag with both ways of cleaning up below, and
        // later seeds repeat that cycle.
        RandomEditor editor(seed, seed % 2 == 1, hy::make<zoRES::TxnSerializationFactory>());
        for (int i = 0; i < 400 && !HasFailure(); ++i) {
            editor.step();
            editor.expectAgreement();
            EXPECT_LE(cache.getMemoryUsed(), kBudget);
            mostKeptForUndo = std::max(mostKeptForUndo, editor.manager().getMemoryOverhead());
        }
        if (seed % 4 < 2)
            editor.releaseAllStates();
        editor.dropHistoryAndNodes();
    }
    // Unless the history once outgrew ten budgets, 3000 bytes, the agreement above would say
    // little about paging.
    EXPECT_GT(mostKeptForUndo, 10 * kBudget) << "the snapshots would have fitted in memory";
}

TEST_F(SnapshotPaging, ASnapshotIsInMemoryExactlyWhileItIsLocked)
{
    MemoryPageStore& store = useMemoryStore();
    const auto snapshot = evictedSnapshot();
    // That is 86 bytes: 4, then 24 for each of three records, then the ten member bytes.
    EXPECT_EQ(store.lastPage->totalSize(), 4u + 3 * 24 + 10);
    EXPECT_EQ(snapshot->getMemberData(), nullptr);

    // Locks are not counted. After two calls a single unlock lets the snapshot go again, as the
    // last check shows.
    snapshot->lock();
    snapshot->lock();
    cache.setMemoryBudget(0);
    EXPECT_TRUE(isIntact(*snapshot));
    snapshot->unlock();
    EXPECT_TRUE(snapshot->getRecords().empty());
}

TEST_F(SnapshotPaging, AFailedWriteLosesNothing)
{
    // One byte less than the 86 that the page needs.
    useMemoryStore().writableBytes = 85;
    EXPECT_TRUE(isIntact(*evictedSnapshot()));
}

TEST_F(SnapshotPaging, NothingIsRestoredFromADamagedPage)
{
    MemoryPageStore& store = useMemoryStore();
    const auto snapshot = evictedSnapshot();
    const std::string page = store.lastPage->bytes();

    // One page is a byte short; the other has the right length but a changed first byte. Both must
    // be reported and thrown, and leave the snapshot empty.
    for (const std::string& damaged : {page.substr(0, 85), "\2" + page.substr(1)}) {
        store.lastPage->setBlocks(damaged);
        EXPECT_NE(printedBy([&] { EXPECT_THROW(snapshot->lock(), std::runtime_error); }), "");
        EXPECT_TRUE(snapshot->getRecords().empty());
    }
    // With the right bytes back, lock succeeds, so an earlier failure does not spoil the snapshot
    // for good.
    store.lastPage->setBlocks(page);
    snapshot->lock();
    EXPECT_TRUE(isIntact(*snapshot));
}
