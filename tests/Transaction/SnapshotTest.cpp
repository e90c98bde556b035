/*
 * Exercises undo and redo from the bottom up: the byte buffer behind a snapshot, nested scopes
 * with restore functions, a roll between states that fails on the way, and the checksum over an
 * object's members. The snapshots that ShelvingFactory creates share its single countdown, so a
 * test can pick the exact lock that fails. A test records its states first and sets that countdown
 * afterwards, just before the roll.
 */
#include "Node.h"
#include "Transaction/Algorithms/Snapshots.h"
#include "Transaction/History/MgrData.h"
#include "Transaction/LinearMembers.h"

#include <gtest/gtest.h>

#include <climits>

using namespace zoTXN;

namespace {

// Has its records only while it is locked, and can lose them.
class ShelvedSnapshot : public Serialization {
public:
    ShelvedSnapshot(SerializationSet& set, std::vector<Record>& records,
                    std::unique_ptr<char[]> data, int length, int& locksUntilFailure)
        : Serialization(set, records, std::move(data), length),
          m_locksUntilFailure(locksUntilFailure)
    {
        // The base has the records by now. Swapping them with the empty shelf leaves m_records
        // empty until the first lock.
        m_shelf.swap(m_records);
    }

private:
    void onLocked() const override
    {
        // The throw comes before the swap, so after a failed lock the records are still on the
        // shelf and the two vectors keep their roles.
        if (--m_locksUntilFailure == 0)
            throw std::runtime_error("lost");
        m_shelf.swap(m_records);
    }
    void onUnlocked() const override { m_shelf.swap(m_records); }

    // Refers to the counter inside the factory, so all snapshots count down together and the
    // factory must outlive them.
    int& m_locksUntilFailure;
    // Mutable because the lock hooks are const, yet have to move the records in and out.
    mutable std::vector<Record> m_shelf;
};

struct ShelvingFactory : SerializationFactory {
    std::unique_ptr<Serialization> onCreate(SerializationSet& set, std::vector<Record>& records,
                                            std::unique_ptr<char[]> data, int length) override
    {
        return std::make_unique<ShelvedSnapshot>(set, records, std::move(data), length,
                                                 locksUntilFailure);
    }

    // A negative start means no failure: the countdown moves away from zero. Setting it to n makes
    // the nth lock from then on throw.
    int locksUntilFailure = -1;
};

// Adds a scope of its own, with a restore function, around that of its base.
struct Marker : Node {
    using Node::Node;

    void onTransact(Serializer& serializer) override
    {
        // The function captures nothing and gets the object back as a plain address. The cast to
        // Marker* holds because it is this very pointer that was given to beginScope.
        serializer.beginScope(this, [](void* address, Restorer& restorer) {
            restorer.restoreScope(address);
            // The text is never handed to the serializer, so a roll adds to it instead of
            // restoring it.
            static_cast<Marker*>(address)->directions += restorer.rollingBack ? "undo " : "redo ";
        });
        // The base opens and closes its own scope in here. The members that follow must land in
        // Marker's scope again, not in the one just closed.
        Node::onTransact(serializer);
        serializer.member(line);
        serializer.member(plane);
        serializer.endScope(this);
    }

    hyLinear::Line line;
    hyLinear::Plane plane;
    std::string directions;
};

} // namespace

// With 8-byte pointers the fill goes 1020, 1028, 6028. The last step needs two doublings at once,
// from 2048 past 4096 to 8192.
TEST(Snapshot, TheWriterDoublesItsBufferUpToALimit)
{
    const std::string bytes(5000, 'x');
    Writer writer;
    writer.writeData(bytes.data(), 1020);
    EXPECT_EQ(writer.capacity(), 1024u);
    writer.writePtr(&writer);
    EXPECT_EQ(writer.capacity(), 2048u);
    writer.writeData(bytes.data(), 5000);
    EXPECT_EQ(writer.capacity(), 8192u);
    // 6028 + INT_MAX - 6027 is one more than an int can hold. The source has just 5000 bytes, so
    // the writer has to throw before it copies anything.
    EXPECT_THROW(writer.writeData(bytes.data(), INT_MAX - 6027), std::length_error);

    std::unique_ptr<char[]> buffer;
    int length = 0;
    writer.stealBuffer(buffer, length);
    EXPECT_EQ(length, 6028);
    // The refused write has left the earlier bytes alone. Offset 1020 is no multiple of 8, so the
    // pointer must also survive being stored unaligned.
    EXPECT_EQ(Reader(buffer.get() + 1020).readPtr(), &writer);
}

TEST(Snapshot, NestedScopesAndRestoreFunctionsGetTheirOwnMembers)
{
    World world;
    const auto marker = hy::make<Marker>(world, 1);
    const hyLinear::Line line({1, 2, 3}, hyLinear::Normal(1, 0, 0));
    const hyLinear::Plane plane({4, 5, 6}, hyLinear::Normal(0, 1, 0));
    const auto before = world.manager.getCurrentState();
    const auto after = world.transact([&] {
        marker->setValue(2);
        marker->line = line;
        marker->plane = plane;
    });

    world.manager.rollToState(before);
    EXPECT_TRUE(marker->value() == 1 && marker->line != line && marker->plane != plane);
    world.manager.rollToState(after);
    EXPECT_TRUE(marker->value() == 2 && marker->line == line && marker->plane == plane);
    // One word for each roll: the restore function ran once on the way back and once on the way
    // forward, and not while the transaction was recorded.
    EXPECT_EQ(marker->directions, "undo redo ");
}

// Two transactions give three states, in which both nodes hold their initial value, then 1, then
// 2. The roll goes back from the last towards the first and breaks between them.
TEST(Snapshot, ALostSnapshotStopsARollAtAWholeState)
{
    World world;
    Manager& manager = world.manager;
    const auto factory = hy::make<ShelvingFactory>();
    manager.setSerializationFactory(factory);
    const auto a = hy::make<Node>(world), b = hy::make<Node>(world);
    std::vector<hy::Reference<State>> states{manager.getCurrentState()};
    for (int value : {1, 2})
        states.push_back(world.transact([&] { a->setValue(value), b->setValue(value); }));

    // Set only now, so that locks taken while recording do not count. The fourth lock falls in the
    // second step of the roll, after states[1] has been reached.
    factory->locksUntilFailure = 4;
    EXPECT_THROW(manager.rollToState(states[0]), std::runtime_error);
    EXPECT_EQ(manager.getCurrentState(), states[1]);
    // Both nodes must agree. A step that had restored one node and then failed on the other would
    // leave a mixture that matches no state.
    EXPECT_TRUE(a->value() == 1 && b->value() == 1);
    // The countdown stopped at zero, so further locks take it below zero and succeed. The roll
    // forward shows that the failure did not spoil the history that was kept.
    manager.rollToState(states[2]);
    EXPECT_TRUE(a->value() == 2 && b->value() == 2);

    manager.clear();
    // The local reference is the last one, so clearing has made the manager let go of the factory
    // as well.
    EXPECT_EQ(factory->refCount(), 1);
}

TEST(Checksum, FollowsTheMembersAndExistsOnlyWhenAskedFor)
{
    // Keeps a setting in the caller's environment from switching the checksum on.
    unsetenv("ZO_TXN_CHECKSUM");
    EXPECT_FALSE(MgrData().checksum());

    World world(true);
    const auto node = hy::make<Node>(world, 1);
    world.transact([] {});
    EXPECT_EQ(world.takeLog(), "snapshot snapshot ");

    // Made after World(true), because the checksum is dereferenced below without a test and a
    // plain MgrData has none, as shown above.
    MgrData data;
    ObjectChecksum& checksum = *data.checksum();
    checksum.onObjectCreated(node.get());
    checksum.check(data);
    const ObjectChecksum::ObjectData& entry = checksum.entries().at(node.get());
    // A copy, since entry refers into the checksum's own table and its hash changes with a later
    // check.
    const uint32_t hashOfOne = entry.hash;
    EXPECT_TRUE(entry.valid);

    ClearObject{data}(node.get());
    // Clearing only marks the entry as out of date. The next check computes the new hash.
    EXPECT_FALSE(entry.valid);
    checksum.check(data);
    EXPECT_NE(entry.hash, hashOfOne);
    node->setValue(1);
    // Setting the value back gives the old hash again, so the hash depends on the members and not
    // on how often they changed.
    EXPECT_EQ(ObjectChecksum::computeHash(data, node.get()), hashOfOne);
}
