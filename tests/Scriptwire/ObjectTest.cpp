/*
 * Tests the life and identity of reflected objects in Lua: who owns them, when they die, what
 * still works after deletion, and how member access can be intercepted. The toy classes count
 * their live instances in Census::alive, so a test can drop objects, collect garbage and check
 * that none is left. Tests that share a native object with a script close the state themselves,
 * before that object dies.
 */
#include "ScriptTest.h"

namespace zoLC {
namespace {

using namespace toys;
using Objects = ScriptTest;

TEST_F(Objects, WhatAScriptBuildsAndDropsDiesExactlyOnce)
{
    // Assigning to a signal adds a slot instead of replacing the previous one, so one shake is
    // heard twice, in the order of assignment. The stock comes back sorted by name, whatever the
    // order of the puts. The stack created at the end of each round is dropped at once, and what
    // it refers to must not outlive it.
    run(R"(
        for round = 1, 50 do
            local crate, token = toys.Crate.new(), toys.Token.new()
            local heard = {}
            crate.onShaken = function(sender) heard[#heard + 1] = sender.name end
            crate.onShaken = function() heard[#heard + 1] = "again" end
            crate.onLabelled = function(n, text) heard[#heard + 1] = {n, text} end
            crate.onNumbered = function(n) heard[#heard + 1] = n end
            crate.name = "box"
            crate.shake()
            crate.label()
            same(heard, {"box", "again", {3, "fragile"}, -3})

            crate.load{3, 1, 2}
            crate.put("nut", 2)
            crate.put("bolt", 5)
            same(collect(crate.weights()), {3, 1, 2})
            same(collect(toys.copy(crate).stock()), {{"bolt", 5}, {"nut", 2}})
            same(collect(toys.secret().weights()), {})
            same(toys.count(token), 2)
            scriptwire.createStack(crate, token, print)
        end
        collectgarbage())");
    EXPECT_EQ(Census::alive, 0);
    // Live objects are not the whole cost. The handles in the database, the object table and the
    // callback entries in the registry must be gone too, or a long-running script would pile them
    // up.
    EXPECT_EQ(database.getHandleCount(), 0u);
    EXPECT_EQ(data().getObjectTableSize(state), 0);
    run("same(next(debug.getregistry().reflectionCallbacks), nil)");
}

TEST_F(Objects, ALongChainOfObjectsDiesWithoutDeepRecursion)
{
    // Deleting inner cuts the script's own hold, so each stack is kept alive by just the next one
    // outward. Releasing the outermost then sets off the destruction of 200000 nested objects,
    // which would exhaust the native stack if every destructor ran inside the one before it.
    run(R"(
        local chain = scriptwire.createStack(toys.Crate.new())
        for link = 1, 200000 do
            local inner = chain
            chain = scriptwire.createStack(inner)
            inner.delete()
        end
        chain.delete()
        collectgarbage())");
    EXPECT_EQ(Census::alive, 0);
}

TEST_F(Objects, AnObjectIsTheSameValueThroughEveryBase)
{
    // asSized hands the crate back through its base class. Lua must receive the very same
    // userdata, since rawequal and table keys go by identity, and its full class must remain
    // visible, so crate.name still works and tostring says toys::Crate.
    run(R"(
        for _, crate in ipairs{toys.Crate.new(), toys.secret()} do
            crate.size = 4
            assert(rawequal(toys.asSized(crate), crate))
            same({crate.size, crate.name}, {4, "unnamed"})
            assert(tostring(crate):match("^toys::Crate%(0x%x+%)$"))
        end)");
}

TEST_F(Objects, MisuseIsALuaError)
{
    Unexposed unexposed;
    // An object of a class that reflection does not know may still pass through Lua and back; only
    // reaching for its members is an error.
    setGlobal("unexposed", &unexposed);
    // Methods are already bound to their object, so a colon call passes the crate a second time,
    // hence two arguments where one is expected. Keys that are not strings are ignored on
    // assignment and read as nil, unlike unknown names. The step function of a loop accepts only
    // its own loop state: the crate, nil and the state of a bases() loop are all refused.
    run(R"(
        local crate = toys.Crate.new()
        fails([[actual(2) expected(1)]], function() crate:shake() end)
        fails("of type: number", function() crate.size = "big" end)
        fails("of type: object", toys.asSized, toys.Token.new())
        fails("of type: object", toys.asSized, nil)
        fails("toys::Crate::x: function or property not found!", function() return crate.x end)
        fails("'Crate::shake': property or signal not found", function() crate.shake = 1 end)
        fails("is not exposed", function() return unexposed.x end)
        same(toys.echo(unexposed), unexposed)

        crate[true] = 1
        same(crate[true], nil)

        crate.load{1}
        local step = crate.weights()
        fails("of type: object", step, crate)
        fails("of type: object", step, nil)
        fails("of type: object", step, select(2, scriptwire.getClass(crate).bases())))");
}

// Random calls, reads, assignments, deletions and metamethod calls, mostly with arguments of the
// wrong kind, through slow and async handlers and with fragile objects: each is an error or a
// result, and whatever they made dies once the state is closed. (Not sooner: a slot that refers to
// its own sender keeps both alive while the state lives.) `obj:delete()` is left out, since it
// hands the object over to native code.
TEST_F(Objects, RandomUseNeitherCrashesNorLeaks)
{
    Event outer;
    KeyEvent inner;
    // Any handler that gets hold of dispatch receives objects that live in this C++ frame, so the
    // random calls below also meet fragile objects.
    setGlobal("dispatch", std::function([&](zoRFL::Value handler) { handler(&outer, &inner); }));
    database.getFunction("toys::echo")->markSlow(true);
    database.getFunction("toys::Crate::title")->markAsync();
    // The fixed seed makes a failing run repeatable with the same Lua library. The two handlers
    // are globals because the bridge finds them by name. Results are fed back into values and
    // callables, so later steps combine what earlier ones made, and the last action trims both
    // lists to keep them from growing without limit. Trimming spares the first 19 callables,
    // dispatch among them. The yielding assignments put slots in place that try to yield across
    // native code.
    run(R"(
        math.randomseed(3)
        local random = math.random
        local loop = {}
        loop.self = loop
        local values = {0, -1, 0/0, 1/0, 2^63, 3.5, "", "a\0b", "1", true, false, loop,
                        {1, 2, 3}, {x = {{}}}, {[true] = 1}, coroutine.create(print), io.stdout,
                        toys, toys.Crate, hyUtil, scriptwire}
        local callables = {dispatch}
        function slowHandler() return callables[random(#callables)] end
        function asyncHandler(method) return method end
        for _, scope in ipairs{toys, toys.Crate, toys.Token, hyUtil, hyUtil.Progress,
                               hyUtil.UniqueNames, zoRFL, hyLinearImpl, hyOS.Filename,
                               hyThread.StringBuffer} do
            for _, name in ipairs{"echo", "asSized", "isNull", "secret", "copy", "copies",
                                  "paired", "count", "new", "newWithSeparator", "RGBtoHSL",
                                  "generateUuid", "decodeJSON", "encodeJSON", "vToN",
                                  "rotateNNA", "containsR3", "join"} do
                local found, callable = pcall(function() return scope[name] end)
                if found then callables[#callables + 1] = callable end
            end
        end
        for _, builtin in pairs(scriptwire) do callables[#callables + 1] = builtin end
        for _, metamethod in pairs(getmetatable(toys.Crate)) do
            callables[#callables + 1] = metamethod
        end
        local members = {"shake", "load", "put", "take", "label", "watch", "weigh", "title",
                         "weights", "stock", "name", "size", "onShaken", "onLabelled", "value",
                         "add", "caption", "cancel", "subPhase", "subPhaseProgress",
                         "cancelled", "insert", "data", "setData", "onUpdate", "bases",
                         "methods", "classes", "fullName", "code"}

        local function any(list) return list[random(#list)] end
        local function keep(value)
            local list = type(value) == "function" and callables or values
            if value ~= nil then list[#list + 1] = value end
        end
        local function callAny(...) pcall(any(callables), ...) end
        local function yieldAll(...)
            if coroutine.isyieldable() then coroutine.yield(...) end
            return ...
        end
        local function arguments()
            local all = {}
            for i = 1, random(0, 4) do all[i] = any(values) end
            return table.unpack(all)
        end

        for step = 1, 20000 do
            local action = random(6)
            if action == 1 then
                local succeeded, first, second = pcall(any(callables), arguments())
                if succeeded then keep(first); keep(second) end
            elseif action == 2 then
                local value, key = any(values), any(members)
                local succeeded, member = pcall(function() return value[key] end)
                if succeeded then keep(member) end
            elseif action == 3 then
                local value, key = any(values), any(members)
                local assigned = any{callAny, yieldAll, any(values)}
                pcall(function() value[key] = assigned end)
            elseif action == 4 then
                local callable, co = any(callables), nil
                co = coroutine.create(function(...) return callable(...) end)
                keep(select(2, coroutine.resume(co, arguments())))
                keep(co)
            elseif action == 5 then
                local value = any(values)
                pcall(tostring, value)
                pcall(function() value.delete() end)
                if type(getmetatable(value)) == "table" then
                    for _, metamethod in pairs(getmetatable(value)) do keep(metamethod) end
                end
            else
                if #values > 60 then table.remove(values, random(#values)) end
                if #callables > 80 then table.remove(callables, random(20, #callables)) end
                if random(4) == 1 then collectgarbage() end
            end
        end)");
    // Closing here, while outer and inner still exist, also breaks the cycles between senders and
    // slots, so the counts can reach zero.
    close();
    EXPECT_EQ(Census::alive, 0);
    EXPECT_EQ(database.getHandleCount(), 0u);
    // Random slots are bound to fail now and then, so the errors they reported are expected and
    // dropped.
    reported.clear();
}

TEST_F(Objects, ADeletedObjectRefersToNothing)
{
    // The methods are fetched before the deletion, so they show that a bound method does not keep
    // a deleted object usable. Deleting twice does nothing more. As an argument, a deleted object
    // counts as null, which isNull accepts and asSized refuses.
    run(R"(
        local crate = toys.Crate.new()
        local shake, weights = crate.shake, crate.weights
        crate.delete()
        crate.delete()
        local function get() return crate.size end
        local function set() crate.size = 1 end
        for _, use in ipairs{shake, weights, get, set} do
            fails("The object has been deleted", use)
        end
        fails("of type: object", toys.asSized, crate)
        same({tostring(crate), toys.isNull(crate)}, {"deleted object", true})
        kept = crate)");
    // The global kept still refers to the userdata, so the crate died through delete and not
    // through garbage collection.
    EXPECT_EQ(Census::alive, 0);
}

TEST_F(Objects, DeleteWithAColonLeavesTheObjectToNativeCode)
{
    run("crate = toys.Crate.new()");
    // From here on C++ owns the crate, which is correct only because the next line makes Lua let
    // go without destroying it. With crate.delete() instead, it would be destroyed twice.
    const std::unique_ptr<Crate> crate(global("crate").as<Crate*>());
    run("crate:delete()");
    EXPECT_EQ(Census::alive, 1);

    // Lua has forgotten the old connection, so the same address arrives as a new userdata that
    // differs from the one cut before.
    setGlobal("again", crate.get());
    run("assert(again ~= crate and again.size == 1)");
    // The global again still refers to the crate, so the state has to close before the unique_ptr
    // destroys it.
    close();
}

TEST_F(Objects, MembersAndLoopsKeepTheirObjectAlive)
{
    // The title method holds the only path to its crate and must keep it from being collected. The
    // loop state has a hold of its own, so the loop still runs to its end after crate.delete().
    run(R"(
        local title = toys.Crate.new().title
        local crate = toys.Crate.new()
        crate.load{1, 2}
        local step, loop = crate.weights()
        crate.delete()
        collectgarbage()
        same({title(), collect(step, loop)}, {"unnamed", {1, 2}}))");
}

TEST_F(Objects, ALoopSurvivesChangesToItsContainer)
{
    // Each loop has to find its place again after the container has changed under it. At "a" the
    // entries "a" and "b" are removed, so the next one is "c". After 7 the weights are emptied and
    // the loop ends instead of reading 8 from released memory.
    run(R"(
        local crate, seen = toys.Crate.new(), {}
        for _, name in ipairs{"a", "b", "c"} do crate.put(name, 1) end
        for entry in crate.stock() do
            seen[#seen + 1] = entry[1]
            crate.take("a")
            crate.take("b")
        end
        crate.load{7, 8, 9}
        for weight in crate.weights() do
            seen[#seen + 1] = weight
            crate.load{}
        end
        same(seen, {"a", "c", 7}))");
}

TEST_F(Objects, TheHookCanVetoAnAssignment)
{
    // A true result lets the assignment through. The size starts at 1, so 5 > 1 is accepted, while
    // 2 > 5 is false and the size stays 5.
    run("function hook(object, key, value) return key == 'size' and value > object.size end");
    ASSERT_TRUE(lookupFunction(state, "hook"));
    // The hook is read from the stack but not popped, so the next line has to remove it.
    data().setPropertyAssignmentHook(state, -1);
    lua_pop(state, 1);
    run("crate = toys.Crate.new(); crate.size = 5; crate.size = 2; same(crate.size, 5)");

    data().clearPropertyAssignmentHook(state);
    run("crate.size = 2; same(crate.size, 2)");
}

TEST_F(Objects, SlowAndAsyncFunctionsGoThroughTheirHandlers)
{
    database.getFunction("toys::echo")->markSlow(true);
    database.getFunction("toys::Crate::shake")->markSlow(true);
    database.getFunction("toys::Crate::title")->markAsync();
    // A slow function is not handed out by a read: slowHandler is called instead, and its result
    // becomes the value. Hence merely reading crate.shake fails while the global is missing, and
    // works once it is defined. The handler gets the object for a method and the scope for a
    // namespace function, with nil for the other. asyncHandler receives the bound method and
    // returns what the script calls in its place.
    run(R"(
        local crate = toys.Crate.new()
        fails("attempt to call a nil value", function() return crate.shake end)
        function slowHandler(object, scope, key) return {object, scope and scope.name, key} end
        function asyncHandler(method) return function() return "later " .. method() end end
        same(toys.echo, {nil, "toys", "echo"})
        same(crate.shake, {crate, nil, "shake"})
        same(crate.title(), "later unnamed"))");
}

TEST_F(Objects, FinalizersMayUseTheBridgeToTheVeryEnd)
{
    // The captured Census ties a countable object to the life of the native function.
    setGlobal("native", std::function([census = Census()] {}));
    // Lua runs finalizers in the reverse order of their marking, so holder's runs after the
    // function it refers to has been finalized; the call has to be refused, not reach a dead
    // function. The object atClose lives until lua_close, where its finalizer still creates a
    // crate and connects a slot while the state is being torn down.
    run(R"(
        local holder = setmetatable({}, {__gc = function(self) late = select(2, pcall(self.f)) end})
        holder.f = toys.echo(native)
        holder = nil
        collectgarbage()
        assert(late:find("of type: function"))
        atClose = setmetatable({}, {__gc = function() toys.Crate.new().onShaken = print end}))");
}

} // namespace
} // namespace zoLC
