#include "Utility/Format.h"
#include "Utility/ReferenceCount.h"
#include "Utility/SignalBase.h"

#include <gtest/gtest.h>

#include <functional>

using namespace orvn;

namespace {

int g_calls = 0;

void countCall()
{
    ++g_calls;
}

struct Method : FunctionBase {
    Method(void* object, std::function<void()> onDelete) : object(object), onDelete(onDelete) {}
    ~Method() override { onDelete(); }
    bool isInstance(void* other) const override { return other == object; }

    void* object;
    std::function<void()> onDelete;
};

std::unique_ptr<FunctionBase> methodOf(
    void* object, std::function<void()> onDelete = [] {})
{
    return std::make_unique<Method>(object, std::move(onDelete));
}

template <class Base>
void expectCountIsNeverCopied()
{
    struct Counted : Base {
        using Base::m_count;
    } held;
    held.m_count = 2;
    Counted copy(held);
    EXPECT_EQ(copy.m_count, 0);
    held = copy;
    EXPECT_EQ(held.m_count, 2);
}

} // namespace

TEST(Format, GivesTheWholeTextOrNothing)
{
    EXPECT_EQ(format("%s=%03d", "n", 7), "n=007");
    EXPECT_EQ(format("%4095s", ""), std::string(4095, ' '));
    EXPECT_EQ(format("%4096s", ""), "");
    const wchar_t notACharacter[] = {0xD800, 0};
    EXPECT_EQ(format("a%ls", notACharacter), "");
}

TEST(ReferenceCount, IsNeverCopied)
{
    expectCountIsNeverCopied<ReferenceCount>();
    expectCountIsNeverCopied<ThreadSafeReferenceCount>();
}

TEST(SignalBase, BlockingNestsAndIgnoresTheConnectionsOfOthers)
{
    SignalBase signal, other;
    Connection* own = signal.createConnectionItem();
    Connection* foreign = other.createConnectionItem();

    signal.block(own);
    signal.block(own);
    signal.unblock(own);
    EXPECT_TRUE(signal.isBlocked(own));
    EXPECT_FALSE(signal.isBlocked());
    signal.unblock(own);
    signal.block();
    EXPECT_FALSE(signal.isBlocked(own));
    EXPECT_TRUE(signal.isBlocked());

    signal.block(foreign);
    signal.disconnect(foreign);
    EXPECT_TRUE(signal.isBlocked(foreign));
    EXPECT_FALSE(other.isBlocked(foreign));
}

TEST(SignalBase, ALockedConnectionStaysUntilItsLastUnlock)
{
    SignalBase signal;
    int object = 0;
    void* function = reinterpret_cast<void*>(countCall);
    Connection* older = signal.addCallback(methodOf(&object));
    Connection* newer = signal.addCallback(methodOf(&object));
    Connection* global = signal.addCallback(std::make_unique<FunctionVoidGlobal>(countCall));
    signal.createConnectionItem();
    EXPECT_EQ(signal.findInstance(&object), newer);

    for (Connection* connection : {newer, newer, global}) {
        connection->lock();
        signal.disconnect(connection);
    }
    EXPECT_EQ(signal.numConnections(), 4);
    EXPECT_EQ(signal.findInstance(&object), older);
    ASSERT_EQ(signal.findGlobalCallback(function), global);
    static_cast<FunctionVoid&> (*global->callback())();
    EXPECT_EQ(g_calls, 1);

    newer->unlock();
    global->unlock();
    EXPECT_EQ(signal.numConnections(), 3);
    EXPECT_EQ(signal.findGlobalCallback(function), nullptr);
    newer->unlock();
    EXPECT_EQ(signal.numConnections(), 2);
}

TEST(SignalBase, AConnectionEndsWithItsSignalOrItsClient)
{
    int deleted = 0;
    auto signal = std::make_unique<SignalBase>();
    auto client = std::make_unique<SignalClient>();
    signal->addCallback(methodOf(nullptr, [&] { ++deleted; }), *client);
    client = std::make_unique<SignalClient>();
    EXPECT_FALSE(signal->isConnected());
    EXPECT_EQ(deleted, 1);

    Connection* running = signal->addCallback(methodOf(nullptr, [&] { ++deleted; }), *client);
    running->lock();
    signal.reset();
    EXPECT_EQ(client->firstNode(), nullptr);
    EXPECT_EQ(deleted, 1);
    running->unlock();
    EXPECT_EQ(deleted, 2);
}

TEST(SignalBase, DisconnectingAnInstanceSurvivesCallbacksThatCutOthers)
{
    SignalBase signal;
    int leaving = 0, staying = 0;
    signal.addCallback(methodOf(&leaving));
    Connection* kept = signal.addCallback(methodOf(&staying));
    Connection* cut = signal.addCallback(methodOf(&staying));
    signal.addCallback(methodOf(&leaving, [&] { signal.disconnect(cut); }));

    signal.disconnectInstance(&leaving);
    EXPECT_EQ(signal.numConnections(), 1);
    EXPECT_EQ(signal.findInstance(&staying), kept);
}
