/*
 * Checks what happens to handlers that are blocked, cut or destroyed, also while a send is under
 * way, and how linked progress objects work together. A handler can be held by a Connection, by a
 * SignalClient or by both, and each can silence or remove it. Progress values and captions go up
 * from child to parent, while a child's question whether to cancel reaches the parent's handlers.
 */
#include "Keel/Signal.h"

#include "Keel/Progress.h"

#include <gtest/gtest.h>

#include <memory>

using namespace hyRTB;

TEST(Signal, HandlersRunInOrderUnlessBlockedOrCut)
{
    SignalArg<int> signal;
    std::string calls;
    const auto record = [&](char name) { return [&calls, name](int) { calls += name; }; };
    const auto send = [&] {
        calls.clear();
        signal.send(0);
        return calls;
    };
    auto client = std::make_unique<SignalClient>();
    Connection first = signal.addCallback(record('a'));
    signal.addCallback(*client, record('b'));
    EXPECT_EQ(send(), "ab");

    first.block();
    client->setConnectionsBlocked(true);
    // Blocking twice is undone by unblocking once, so this is a flag and not a count. The handler
    // added next, while the client is blocked, starts out blocked too.
    client->setConnectionsBlocked(true);
    signal.addCallback(*client, record('c'));
    EXPECT_EQ(send(), "");
    client->setConnectionsBlocked(false);
    EXPECT_EQ(send(), "bc");

    first.unblock();
    client.reset();
    EXPECT_EQ(send(), "a");
    first.disconnect();
    EXPECT_FALSE(signal.hasConnections());
}

TEST(Signal, AHandlerMayCutItselfAndOthers)
{
    SignalBase signal;
    Connection self, next;
    auto calls = std::make_shared<int>(0);
    self = signal.addCallback([&, calls] {
        // The callable must outlive its own disconnection, since it still uses its captures on the
        // lines below.
        self.disconnect();
        next.disconnect();
        ++*calls;
    });
    next = signal.addCallback([calls] { *calls += 10; });
    signal.send();
    EXPECT_EQ(*calls, 1);
    EXPECT_EQ(calls.use_count(), 1) << "both callables are destroyed";
}

TEST(Signal, AHandlerMayDestroyTheSender)
{
    auto signal = std::make_unique<SignalBase>();
    SignalClient client;
    bool reached = false;
    // The sender dies inside its own send(), which must then neither touch it nor go on to the
    // second handler.
    const Connection connection = signal->addCallback(client, [&] { signal.reset(); });
    signal->addCallback(client, [&] { reached = true; });
    signal->send();
    EXPECT_FALSE(reached);
    EXPECT_FALSE(connection.isConnected());
}

TEST(Progress, ASubPhaseStandsForItsShareOfTheParent)
{
    hyUtil::Progress parent, child;
    parent.set(0.5);
    // The child covers 0.25 of the parent from 0.5 on, so half of the child gives 0.5 + 0.25 * 0.5
    // = 0.625.
    parent.subPhase(0.25, child);
    child.subPhase(1, parent); // a cycle, which is refused
    child.set(0.5);
    child.setCaption("Slicing");
    EXPECT_EQ(parent.get(), 0.625);
    EXPECT_EQ(parent.getCaption(), "Slicing");

    EXPECT_FALSE(child.cancelled());
    parent.getSigCheckCancel().addCallback([](hyUtil::Progress& progress) { progress.cancel(); });
    EXPECT_TRUE(child.cancelled());

    child.detach();
    child.set(1);
    EXPECT_EQ(parent.get(), 0.625);
}
