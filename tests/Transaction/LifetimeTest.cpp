/*
 * Follows a tracked object from its destruction, through the time it is kept for undo, to its
 * deletion. A Node leaves the world's nodes map in its destructor, so the size of that map tells
 * deleted objects from those merely absent from the current state. The member first keeps the
 * starting state alive, and releasing it gives up the way back to it.
 */
#include "Node.h"
#include "Transaction/Serialization.h"

#include <gtest/gtest.h>

namespace {

struct Lifetime : testing::Test, World {
    hy::Reference<Node> node = new Node(*this, 7);
    hy::Reference<zoTXN::State> first = manager.getCurrentState();
};

} // namespace

TEST_F(Lifetime, ADestroyedObjectIsClearedSilencedAndCountedUntilUndone)
{
    hyRTB::SignalBase signal;
    signal.addCallback(node->signalClient(), [&] { log += "heard "; });
    const auto destroyed = transact([&] { node->txnDestroy(); });
    signal.send();
    EXPECT_EQ(takeLog(), "snapshot destroyed gone ");
    // The snapshot holds Node's two members, an int and a pointer, along with six records. Adding
    // a member to Node::onTransact changes this sum.
    const uint64_t snapshotSize = 6 * sizeof(zoTXN::Record) + sizeof(int) + sizeof(void*);
    EXPECT_EQ(manager.getMemoryOverhead(), 56 + Node::kAddedSize + snapshotSize);

    manager.rollToState(first);
    signal.send();
    EXPECT_EQ(takeLog(), "restored extant modified heard ");
    // The object is in use again, so it no longer counts as kept for undo, even though the later
    // state is still held.
    EXPECT_EQ(manager.getMemoryOverhead(), 0u);

    manager.rollToState(destroyed);
    // Rolling forward repeats the result and not the call, so the "destroyed" hook does not run
    // again.
    EXPECT_EQ(takeLog(), "snapshot gone ");
}

TEST_F(Lifetime, AnObjectIsDestroyedOnlyOnce)
{
    transact([&] { node->txnDestroy(); });
    const uint64_t overhead = manager.getMemoryOverhead();
    transact([&] {
        // The object is already gone, so changing it, destroying it again and releasing it record
        // nothing. It stays in memory until first is released, because rolling there would need
        // it.
        node->setValue(8);
        node->txnDestroy();
        node = nullptr;
        EXPECT_TRUE(manager.isTransactionOpenAndEmpty());
    });
    EXPECT_EQ(manager.getMemoryOverhead(), overhead);
    EXPECT_EQ(nodes.size(), 1u);
    first = nullptr;
    EXPECT_TRUE(nodes.empty());
}

TEST_F(Lifetime, AReferencedObjectOutlastsItsHistoryAndGoesAtItsLastRelease)
{
    transact([&] { node->txnDestroy(); });
    // Ends the history's hold on the object, and the test's own reference alone keeps it in
    // memory.
    first = nullptr;
    EXPECT_FALSE(node->isTxnLocked());
    EXPECT_EQ(manager.getMemoryOverhead(), 0u);

    takeLog();
    // Even inside a transaction this release deletes at once and runs no hook, the object having
    // been destroyed before.
    transact([&] { node = nullptr; });
    EXPECT_TRUE(nodes.empty());
    EXPECT_EQ(takeLog(), "");
}

TEST_F(Lifetime, AnObjectDeletedOutsideATransactionLeavesTheHistory)
{
    // The value true has to come first: each round creates its node before setting the flag, so
    // the second round still needs an enabled manager.
    for (bool enabled : {true, false}) {
        hy::Reference<Node> extra;
        const auto created = transact([&] { extra = new Node(*this); });
        const auto changed = transact([&] { extra->setValue(1); });
        takeLog();
        manager.enable(enabled);
        extra = nullptr;
        EXPECT_EQ(takeLog(), enabled ? "" : "destroyed gone ");
        // Both transactions lose their record of the deleted node, so the roll below does not meet
        // it.
        EXPECT_TRUE(manager.isPreviousTransactionEmpty(created));
        EXPECT_TRUE(manager.isPreviousTransactionEmpty(changed));
        manager.rollToState(first);
        EXPECT_EQ(nodes.size(), 1u);
    }
}

TEST_F(Lifetime, ObjectsThatHoldOneAnotherAreDeletedTogether)
{
    enum Ending { Abort, MergeLevels, DropFirstState };
    for (Ending ending : {Abort, MergeLevels, DropFirstState}) {
        std::vector<Node*> chain;
        manager.startTransaction();
        for (int i = 0; i < 6; ++i)
            chain.push_back(new Node(*this));
        // Held now by a lower address, now by a higher one.
        std::sort(chain.begin(), chain.end());
        // The links form the chain 3, 0, 5, 1, 4, 2. Deleting one node releases the next, which is
        // itself due for deletion, and unlike setLink these links are not cleared when a node is
        // destroyed.
        for (auto [holder, held] : {std::pair(3, 0), {0, 5}, {5, 1}, {1, 4}, {4, 2}})
            chain[holder]->unrecordedLink = chain[held];

        if (ending == Abort) {
            manager.abortTransaction();
        } else {
            // Committing here puts creation and destruction in separate transactions, so the nodes
            // are kept until first is released. With MergeLevels both happen under one open level
            // and cancel out when the inner level is merged.
            if (ending == DropFirstState)
                first = manager.commitTransaction();
            transact(
                [&] { std::for_each(chain.begin(), chain.end(), std::mem_fn(&Node::txnDestroy)); });
            if (ending == DropFirstState) {
                manager.startTransaction();
                first = nullptr;
            }
            EXPECT_TRUE(manager.isTransactionOpenAndEmpty()) << ending;
            manager.commitTransaction();
        }
        EXPECT_EQ(nodes.size(), 1u) << ending;
    }
}

TEST_F(Lifetime, DestroyingACycleDestroysEachObjectOnce)
{
    const auto makeCycle = [&] {
        Node* start = new Node(*this);
        start->setLink(new Node(*this));
        start->link()->setLink(start);
        return start;
    };
    // Created and destroyed in one transaction, the nodes need no snapshot, and destruction going
    // round the cycle stops when it returns to the start.
    transact([&] { makeCycle()->txnDestroy(); });
    EXPECT_EQ(takeLog(), "destroyed destroyed gone gone ");
    EXPECT_EQ(nodes.size(), 1u);

    Node* start = makeCycle();
    const auto whole = manager.getCurrentState();
    const auto destroyed = transact([&] { start->txnDestroy(); });
    EXPECT_EQ(takeLog(), "snapshot destroyed snapshot destroyed gone gone ");
    manager.rollToState(whole);
    // The raw pointer is still good because the history kept both nodes, and the roll restored the
    // links in both directions.
    EXPECT_EQ(start->link()->link(), start);
    // Leaves the cycle destroyed, with its links cleared, when the test ends.
    manager.rollToState(destroyed);
}
