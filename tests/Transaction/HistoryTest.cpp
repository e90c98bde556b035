/*
 * Drives a transaction manager through commits, rolls, nested levels and calls at the wrong
 * moment, and checks what history remains. An outermost commit yields a state, and a state that
 * nobody refers to may leave the history, so which StateRef variables are still set matters as
 * much as the calls. debugString shows the tree of states by tag, and takeLog gives the hooks that
 * ran since it was last called.
 */
#include "Node.h"
#include "Transaction/History/StateImpl.h"

#include <gtest/gtest.h>

using StateRef = hy::Reference<zoTXN::State>;

namespace {

struct History : testing::Test, World {
    StateRef setValue(int value)
    {
        return transact([&] { node->setValue(value); });
    }

    // World is a base, so the manager exists before these members and outlives them. The node is
    // made outside a transaction, so rolling to first brings back the value 1 and does not remove
    // the node.
    hy::Reference<Node> node = new Node(*this, 1);
    StateRef first = manager.getCurrentState();
};

} // namespace

TEST_F(History, KeepsHeldStatesAndBranchPointsAndReusesTags)
{
    EXPECT_EQ(manager.debugString(), "0()0");
    StateRef fork = setValue(2);
    StateRef left = setValue(3);
    manager.rollToState(fork);
    const StateRef right = setValue(4);
    // State 1 branches into 2 and 3, so it stays in the tree without an outside reference.
    fork = nullptr;
    EXPECT_EQ(manager.debugString(), "0( 1( 2()2 3()3 )1 )0");

    // Dropping 2 leaves 1 with a single successor, so 1 goes too and its change is joined to that
    // of 3, whose previous state is now 0.
    left = nullptr;
    EXPECT_EQ(manager.debugString(), "0( 3()3 )0");
    EXPECT_EQ(manager.getPreviousState(right), first);
    EXPECT_FALSE(manager.isPreviousTransactionEmpty(right));

    EXPECT_TRUE(manager.isPreviousTransactionEmpty(transact([] {})));
    for (int level = 0; level < 3; ++level)
        manager.startTransaction();
    // State 3 becomes the root and has no previous state. The tags 1 and 2, freed above, are in
    // use again.
    first = nullptr;
    EXPECT_EQ(manager.debugString(), "3( 1(2 )1 )3");
    EXPECT_FALSE(manager.getPreviousState(right));
}

TEST_F(History, AnObjectIsSnapshottedOnceForEachLevel)
{
    manager.startTransaction();
    EXPECT_TRUE(manager.isTransactionOpenAndEmpty());
    node->setValue(2);
    node->setValue(3);
    manager.onTransact(node.get());
    EXPECT_EQ(takeLog(), "snapshot ");
    EXPECT_FALSE(manager.isTransactionOpenAndEmptyForObject(node.get()));

    manager.startTransaction();
    // The snapshot belongs to the outer level, so the object counts as untouched in the new one.
    EXPECT_TRUE(manager.isTransactionOpenAndEmptyForObject(node.get()));
    manager.abortTransaction();
    manager.abortTransaction();
    // The inner abort has nothing to undo. The outer one takes a snapshot of its own before it
    // restores the object; the earlier snapshot was already taken from the log.
    EXPECT_EQ(takeLog(), "snapshot restored modified ");
    EXPECT_EQ(manager.debugString(), "0()0");
}

TEST_F(History, WithoutATransactionOrWhileDisabledNothingIsRecorded)
{
    node->setValue(2);
    manager.onTransact(node.get());
    manager.rollbackTransaction();
    manager.abortTransaction();
    EXPECT_FALSE(manager.commitTransaction());

    manager.startTransaction();
    manager.enable(false);
    // Disabling hides the open transaction without closing it. The start and commit inside
    // setValue then do nothing, and the transaction is found open and empty once the manager is
    // enabled again.
    EXPECT_FALSE(manager.isTransactionOpen());
    EXPECT_FALSE(setValue(3));
    manager.enable(true);
    EXPECT_TRUE(manager.isTransactionOpenAndEmpty());
    EXPECT_EQ(takeLog(), "");
}

TEST_F(History, RollsOnlyToItsOwnStatesAndNotInsideATransaction)
{
    const StateRef dropped = first;
    manager.clear();
    first = manager.getCurrentState();
    const StateRef last = setValue(2);
    World other;
    takeLog();

    // No state, one from before the clear, one of another manager and the current one: none of the
    // three calls may act on any of them.
    for (const StateRef& state : {StateRef(), dropped, other.manager.getCurrentState(), last}) {
        manager.rollToState(state);
        manager.setExtant(static_cast<zoTXN::StateImpl*>(state.get()));
        manager.deleteStateIfPossible(static_cast<zoTXN::StateImpl*>(state.get()));
    }
    manager.startTransaction();
    manager.rollToState(first);
    manager.abortTransaction();
    EXPECT_EQ(manager.getCurrentState(), last);

    // setExtant moves the current position without restoring objects, so no hook runs.
    manager.setExtant(static_cast<zoTXN::StateImpl*>(first.get()));
    EXPECT_EQ(manager.getCurrentState(), first);
    EXPECT_EQ(takeLog(), "");
}

TEST_F(History, HooksCannotDisturbARoll)
{
    const hy::Reference<Node> bystander = new Node(*this);
    StateRef middle = setValue(2);
    const StateRef last = setValue(3);
    Node* made = nullptr;
    int madeId = 0;
    node->onHook = [&](std::string_view hook) {
        if (hook != "modified")
            return;
        // Releases a state that the roll is passing through.
        middle = nullptr;
        transact([&] { bystander->setValue(bystander->value() + 1); });
        // True during the later rollback but not during the roll to first, which happens with no
        // transaction open, so a single node is made.
        if (manager.isTransactionOpen() && !made)
            madeId = (made = new Node(*this))->id;
        // These three would start another undo inside the running one and must have no effect.
        manager.rollToState(last);
        manager.rollbackTransaction();
        manager.abortTransaction();
    };

    manager.rollToState(first);
    EXPECT_EQ(node->value(), 1);
    EXPECT_EQ(manager.debugString(), "0( 2()2 )0");

    manager.startTransaction();
    node->setValue(4);
    takeLog();
    manager.rollbackTransaction();
    // What a hook changes or makes during a roll is no part of the level being rolled back.
    EXPECT_EQ(takeLog(), "snapshot restored modified ");
    EXPECT_TRUE(manager.isTransactionOpenAndEmpty());
    EXPECT_EQ(node->value(), 1);
    // The hook ran twice in the roll, once for each state passed, and once in the rollback, and
    // none of its changes was undone.
    EXPECT_EQ(bystander->value(), 3);
    ASSERT_EQ(nodes.count(madeId), 1u);
    const hy::Reference<Node> keep = made;
    EXPECT_TRUE(made->isTxnExtant());
}

TEST_F(History, AnUninitializedManagerStillDeletesItsObjects)
{
    setValue(2);
    manager.uninitialize();
    manager.uninitialize();
    // Without history a commit yields no state, and an object is deleted at once, whether by
    // txnDestroy or by its last reference.
    EXPECT_FALSE(setValue(3));
    (new Node(*this))->txnDestroy();
    node = nullptr;
    EXPECT_TRUE(nodes.empty());
    EXPECT_FALSE(manager.getCurrentState());
}
