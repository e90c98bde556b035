/*
 * Covers calls from native code into Lua: signal slots, stored callbacks and functions called
 * through a Value. Errors in such calls have no Lua caller to catch them, so they go to the
 * handler, whose texts collect in reported. The tests therefore check reported after run, as run
 * alone would succeed although a slot had failed.
 */
#include "ScriptTest.h"

namespace zoLC {
namespace {

using namespace toys;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;
using UpCalls = ScriptTest;

TEST_F(UpCalls, ACallLeavesExactlyOneResult)
{
    // Native callers count on one result: the extra "second" is dropped, and the function that
    // returns nothing yields a null.
    run("function two(x) return x + 1, 'second' end function none() end");
    EXPECT_EQ(global("two")(1).as<int>(), 2);

    zoRFL::Stack stack(&database);
    global("none").getFunction()->call(stack);
    EXPECT_EQ(stack.numArgs(), 1);
    EXPECT_TRUE(zoRFL::Reader(stack).isNull());
}

TEST_F(UpCalls, ErrorsGoToTheHandlerWithoutATrace)
{
    // A failing slot does not stop the ones after it, so a single shake reports all five errors in
    // order. A string is accepted as a slot and fails only when it is called.
    run(R"(
        local crate = toys.Crate.new()
        crate.onShaken = function() error("plain", 0) end
        crate.onShaken = function() error({}) end
        crate.onShaken = "not callable"
        crate.onShaken = function() return coroutine.running() end
        crate.onShaken = function() coroutine.yield() end
        crate.shake())");
    EXPECT_THAT(reported, ElementsAre("plain", StartsWith("table: "), HasSubstr("call a string"),
                                      "Lua threads cannot be passed", HasSubstr("yield")));
}

TEST_F(UpCalls, EndlessRecursionThroughNativeCodeIsAnError)
{
    // Every round passes through native code as well as Lua, so it uses up both stacks and has to
    // end in a Lua error before the native one runs out.
    run("local crate = toys.Crate.new(); crate.onShaken = function(self) self.shake() end; "
        "crate.shake()");
    EXPECT_THAT(reported, testing::Contains(HasSubstr("overflow")));
}

TEST_F(UpCalls, AFailingFinalizerDoesNotEndTheProcess)
{
    // The first collection clears away older garbage, so that the failing finalizer belongs to an
    // object made after it.
    run(R"(function accept() end
           collectgarbage()
           setmetatable({}, {__gc = function() error("from the grave") end}))");
    const zoRFL::Value accept = global("accept");
    // The long strings create garbage until the collector runs a step inside one of these calls.
    // Since accept does nothing, an error can only come from the finalizer. The limit keeps the
    // loop finite if none arrives.
    for (int i = 0; i < 1000 && reported.empty(); ++i)
        accept(std::string(10000, 'x'));
    EXPECT_THAT(reported, ElementsAre(HasSubstr("from the grave")));
}

TEST_F(UpCalls, ACallbackRunsInItsCoroutineOnlyWhileThatIsUnderWay)
{
    // The callback is registered inside worker. It runs there while worker is active, even when a
    // nested coroutine makes the call, which gives "own" twice. Once worker is suspended, finished
    // or collected, its stack cannot be used and the callback runs in the main thread, which gives
    // "main" three times.
    run(R"(
        local crate, ranIn = toys.Crate.new(), {}
        local function place()
            ranIn[#ranIn + 1] = select(2, coroutine.running()) and "main" or "own"
        end
        local worker = coroutine.wrap(function()
            crate.watch(place)
            crate.weigh(1)
            coroutine.wrap(function() crate.weigh(1) end)()
            coroutine.yield()
        end)
        worker()
        crate.weigh(1)
        worker()
        crate.weigh(1)
        worker = nil
        collectgarbage()
        coroutine.wrap(function() crate.weigh(1) end)()
        crate.watch(nil)
        same(ranIn, {"own", "own", "main", "main", "main"}))");
    EXPECT_THAT(reported, ElementsAre());
}

TEST_F(UpCalls, ClosingTheStateDetachesEveryFunction)
{
    Crate crate;
    setGlobal("crate", &crate);
    run("crate.onShaken = error; crate.watch(print)");
    // The crate is a C++ object and outlives the state. Its signal must lose the Lua slot, while
    // the plain callback stays set and reports an error when called, without touching the closed
    // state.
    close();

    EXPECT_FALSE(crate.sigShaken.hasConnections());
    crate.onWeighed(1);
    EXPECT_THAT(reported, ElementsAre("The Lua state of the function is closed"));
}

TEST_F(UpCalls, ASlotMayDeleteItsSender)
{
    // The first slot deletes the crate and collects garbage in the middle of the emission. The
    // second still reads its size, so the sender has to live until the emission is over.
    run(R"(
        local crate = toys.Crate.new()
        crate.onShaken = function(sender) sender.delete(); collectgarbage() end
        crate.onShaken = function(sender) same(sender.size, 1) end
        crate.shake()
        collectgarbage())");
    EXPECT_EQ(Census::alive, 0);
    EXPECT_THAT(reported, ElementsAre());
}

TEST_F(UpCalls, AFragileObjectIsCutWhenTheFrameThatFirstSawItEnds)
{
    Event outer;
    KeyEvent inner;
    setGlobal("dispatchBoth",
              std::function([&](zoRFL::Value handler) { handler(&outer, &inner); }));
    // The event is first seen in handle's frame and stays usable after the nested dispatch,
    // although it was passed there again. The key is first seen in the nested frame and is cut
    // when that ends. Every round passes the same address, which must give a fresh userdata, as
    // the one in kept is already cut.
    run(R"(
        kept = {}
        function handle(event)
            kept[#kept + 1] = event
            dispatchBoth(function(_, key) keptKey = key; same(key.code, 7) end)
            fails("has been deleted", function() return keptKey.code end)
            same(event.code, 7)
        end)");

    // The entries of the cut userdata must not answer for the handles of later rounds.
    for (int round = 0; round < 3; ++round)
        global("handle")(&outer);
    EXPECT_THAT(reported, ElementsAre());
    run("for i = 1, 3 do fails('has been deleted', function() return kept[i].code end) end");

    // No native call is running at this point, so no frame owns the object, and the end of the
    // next call must not cut it.
    setGlobal("outsideAnyFrame", &outer);
    global("type")(1);
    run("same(outsideAnyFrame.code, 7)");
}

TEST_F(UpCalls, APathIsFollowedToTheFirstValueThatIsNoTable)
{
    run("app = {tools = {}, run = function() return 4 end}");
    const auto callAt = [&](const std::string& path) {
        const auto results = zoRFL::Callback(data().createCallback(state, path))();
        return results ? zoRFL::Reader(*results).readInt() : -1;
    };
    // Since app.run is a function and not a table, the path stops there and ignores "further". A
    // path that ends at a table gives no callback at all, whereas a missing name gives one that
    // fails when called, so the helper returns -1.
    EXPECT_EQ(callAt("app.run"), 4);
    EXPECT_EQ(callAt("app.run.further"), 4);
    EXPECT_FALSE(data().createCallback(state, "app.tools"));
    EXPECT_EQ(callAt("app.missing"), -1);
    EXPECT_THAT(reported, ElementsAre("attempt to call a nil value"));
}

} // namespace
} // namespace zoLC
