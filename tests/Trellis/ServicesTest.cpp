/*
 * Covers the small services that the rest of the program shares: lookup by type, broadcast
 * messages, domains with their contexts and functions, data sinks, debug channels and session
 * properties. Many of them tie an effect to the lifetime of an object, such as Published, Context
 * or a pending call. The tests therefore use inner scopes, temporaries and pointers that can be
 * reset to decide when that effect ends.
 */
#include "Trellis/DataSink.h"
#include "Trellis/Debug.h"
#include "Trellis/PropertyList/Value.h"
#include "Trellis/Services/Broadcaster.h"
#include "Trellis/Services/Domain.h"
#include "Trellis/Services/Service.h"
#include "Trellis/SessionProperties.h"

#include <gmock/gmock.h>

using namespace zoSupport;
using testing::ElementsAre;

namespace {

struct Base {};
struct Derived : Base {};

struct PingMsg : Message {
    std::vector<int> heardBy;
};
struct OtherMsg : Message {};

} // namespace

TEST(ServiceRegistry, TheFirstEntryOfTheExactTypeAnswers)
{
    Derived derived;
    Base first;
    Base second;
    const Published<Derived> publishedDerived(derived);
    // Derived is also a Base, but lookup goes by the type it was published as and not by
    // inheritance.
    EXPECT_EQ(ci().find<Base>(), nullptr);

    // Held by pointer so that it can be withdrawn before the second, against the usual order of
    // destruction.
    auto publishedFirst = std::make_unique<Published<Base>>(first);
    const Published<Base> publishedSecond(second);
    EXPECT_EQ(ci().find<Base>(), &first);
    publishedFirst.reset();
    EXPECT_EQ(ci().find<Base>(), &second);
}

TEST(ServiceRegistry, AServiceCanBeFoundWhileItStarts)
{
    struct Probe : Service {
        // True only if onAddInterface has already run, so this fixes the order of the two calls.
        void onAdded() override { foundItself = ci().find<Probe>() == this; }
        void onAddInterface(CallInfo& info) override { info.add(this); }
        void onRemoveInterface(CallInfo& info) override { info.remove(this); }
        bool foundItself = false;
    };
    EXPECT_TRUE(addService<Probe>()->foundItself);
    // What addService returned was a temporary. It ended with the statement above, and the service
    // was withdrawn with it.
    EXPECT_EQ(ci().find<Probe>(), nullptr);
}

TEST(Broadcaster, DeliversOneTypeInAscendingPriority)
{
    Broadcaster broadcaster;
    // Registered out of order on purpose. Each callback notes 100 * unit + module, so {13, 2}
    // leaves 1302, and the result shows that the unit decides first and the module second.
    for (const Priority priority : {Priority(13, 6), {3, 9}, {13, 2}, {1, 0}}) {
        broadcaster.getSignal<PingMsg>(priority).addCallback([=](PingMsg& message) {
            message.heardBy.push_back(100 * priority.unit + priority.module);
        });
    }
    // Has the lowest priority numbers and would run first if signals of different types were
    // mixed.
    broadcaster.getSignal<OtherMsg>({0, 0}).addCallback([](OtherMsg&) { FAIL(); });

    PingMsg message;
    broadcaster.broadcast(message);
    EXPECT_THAT(message.heardBy, ElementsAre(100, 309, 1302, 1306));
}

TEST(Broadcaster, AModuleRegistersOnceWithEachBroadcaster)
{
    // Outlives both broadcasters below, like the flag of a module that stays loaded while
    // broadcasters come and go.
    bool firstTime = true;
    // Without a published broadcaster nothing is claimed, and the flag remains available for the
    // first round.
    EXPECT_EQ(claimFirstTime(firstTime), nullptr);
    for (int round = 0; round < 2; ++round) {
        Broadcaster broadcaster;
        const Published<Broadcaster> published(broadcaster);
        // In the second round the flag has to work again, although the new broadcaster may well
        // have the same address as the old one.
        EXPECT_EQ(claimFirstTime(firstTime), &broadcaster);
        EXPECT_EQ(claimFirstTime(firstTime), nullptr);
    }
}

TEST(Domain, OnlyTheOutermostContextIsAnnounced)
{
    Domain domain;
    std::vector<int> log;
    domain.sigEntered.addCallback([&](ContextMode mode) { log.push_back(int(mode)); });
    domain.sigLeft.addCallback([&](ContextMode mode) {
        // Entered while the outermost context is being left. If this were announced, its end would
        // call this handler again, without end.
        const Context byHandler(&domain, ContextMode::Setup);
        log.push_back(-int(mode));
    });
    {
        const Context outer(&domain, ContextMode::Command);
        const Context inner(&domain, ContextMode::Passive);
        // A context without a domain does nothing, so it adds nothing to the log.
        const Context nowhere(nullptr, ContextMode::Passive);
    }
    const Context next(&domain, ContextMode::Notice);
    // Command is logged as 3 and -3, Notice as 6. The end of next is not in the list, since it is
    // still alive here.
    EXPECT_THAT(log, ElementsAre(3, -3, 6));
}

TEST(Domain, AnInvocationRunsExactlyOnceHoweverItIsUsed)
{
    Domain domain;
    int total = 0;
    domain.addFunction("add", [&](const zoPLST::Value& arguments) {
        if (arguments[1].asString() == "fail")
            throw std::runtime_error("failed");
        total += arguments[0].asInt();
        return zoPLST::toItem(total > 5);
    });
    EXPECT_FALSE(domain.findFunction("subtract"));
    const auto add = domain.findFunction("add");

    // The result is dropped, so the call runs when its temporary ends and total becomes 1.
    add->call(1);
    // Asking for the result runs it: total becomes 3, which is not above 5.
    EXPECT_FALSE(bool(add->call(2)));
    {
        auto pending = add->call(4, L"wide");
        // Creating the call has not run it yet. The invoke below adds 4, and 7 is above 5.
        EXPECT_EQ(total, 3);
        EXPECT_TRUE(zoPLST::asBool(pending.invoke())->value());
        // Uses the result already there. Neither this nor the end of pending may add 4 again, as
        // the total of 7 confirms.
        EXPECT_TRUE(bool(pending));
    }
    EXPECT_EQ(total, 7);
    // Nothing asks for the result, so the exception has to get out while the temporary is being
    // destroyed.
    EXPECT_THROW(add->call(8, "fail"), std::runtime_error);
}

TEST(DataSink, AClosedSinkIgnoresDataAndFurtherCloses)
{
    struct Recorder : DataSink {
        void onProcessData(hy::Reference<hyThread::Buffer> buffer) override
        {
            log += buffer->view();
        }
        // Reads completed(), so the outcome must be settled before this is called.
        void onClose() override { log += completed() ? " completed" : " abandoned"; }
        std::string log;
    } sink;

    sink.processData(hy::make<hyThread::Buffer>("early"));
    sink.close(true);
    sink.processData(hy::make<hyThread::Buffer>("late"));
    // The first close decides. A second one neither calls onClose again nor turns the sink into an
    // abandoned one.
    sink.close(false);
    EXPECT_EQ(sink.log, "early completed");
    EXPECT_TRUE(sink.closed() && sink.completed());
}

TEST(Debug, AChannelPrintsOnlyWhileItIsOn)
{
    hyRTB::SignalClient client;
    std::vector<DebugCode> changes;
    Debug& debug = Debug::getInstance();
    debug.sigChannel.addCallback(client, [&](DebugCode code) { changes.push_back(code); });
    const DebugPrint print("snap", DebugCode::Snapping);

    testing::internal::CaptureStdout();
    print("before");
    debug.setEnabled(DebugCode::Snapping, true);
    // Already on, so no signal follows. That leaves two changes in the list, one for on and one
    // for off.
    debug.setEnabled(DebugCode::Snapping, true);
    print("%d items", 2);
    DebugPrint("other", DebugCode::Events)("off");
    // The instance is shared by the whole process, so this also leaves the channel off for other
    // tests.
    debug.setEnabled(DebugCode::Snapping, false);
    print("after");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "snap: 2 items\n");
    EXPECT_THAT(changes, ElementsAre(DebugCode::Snapping, DebugCode::Snapping));
}

TEST(SessionProperties, OnlyAFamilyMatchesByPrefix)
{
    EXPECT_EQ(findSPty("zo.app.units.length")->type, SPty::Type::String);
    EXPECT_EQ(findSPty("zo.app.eula.accepted")->type, SPty::Type::Enum);
    // Extends a name that was found just before, but that name is an exact entry and not a family.
    EXPECT_EQ(findSPty("zo.app.eula.accepted.twice"), nullptr);
}
