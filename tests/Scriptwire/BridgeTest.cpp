/*
 * Drives one Lua state per test, through Lua snippets and direct C API calls, to pin how values,
 * reflected namespaces and classes, and errors cross between Lua and native code. Most
 * expectations sit in the Lua text: the fixture's same and fails raise a Lua error, which run
 * turns into a test failure. Tests that push values from C++ have to pop them again, because the
 * fixture expects an empty Lua stack when it closes the state.
 */
#include "ScriptTest.h"
#include "Scriptwire/UserData.h"

namespace zoLC {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;
using Bridge = ScriptTest;

TEST_F(Bridge, NestedTablesSurviveTheRoundTrip)
{
    // Numbers come back as floats, so 3 prints as "3.0". A table with keys beyond its array part
    // turns into a dictionary whose keys are strings: 2^40 becomes "1099511627776", and "k\0ey" is
    // cut at its zero byte to k. In {10, ["1"] = 20} both keys would read "1", and the array entry
    // 10 wins. A function that crosses keeps just its first result. The 5000 values exceed the 20
    // free stack slots Lua guarantees a C function, so the stack has to be grown for them.
    run(R"(
        local crate = toys.Crate.new()
        local nested = {1.5, "a\0b", true, {x = {{}, {y = crate}}, z = false}, {1, nil, 3}}
        same(toys.echo(nested), nested)
        same(tostring(toys.echo(3)), "3.0")
        same(toys.echo({1, 2, x = 3}), {["1"] = 1, ["2"] = 2, x = 3})
        same(toys.echo({[1.5] = 1, [2^40] = 2, ["k\0ey"] = 3}),
             {["1.5"] = 1, ["1099511627776"] = 2, k = 3})
        same(toys.echo({10, ["1"] = 20}), {10})
        same(toys.echo(function(a, b) return a * b, "dropped" end)(6, 7), 42)
        same(hyUtil.encodeJSON({}), "[]")

        local many = {}
        for i = 1, 5000 do many[i] = i end
        same({scriptwire.unpackStack(scriptwire.createStack(table.unpack(many)))}, many)
        same(select("#", scriptwire.unpackStack(scriptwire.createStack(nil, nil))), 2))");
}

TEST_F(Bridge, WhatCannotCrossIsALuaError)
{
    // Lua code cannot create a light userdata itself, so C++ supplies one; which address it holds
    // does not matter.
    lua_pushlightuserdata(state, this);
    lua_setglobal(state, "pointer");
    // The table loop reaches itself through an inner table, so conversion runs into the depth
    // limit instead of recursing without end. The hole in {1, nil, 3} is read through __index, so
    // an error raised there has to surface as the error of the call.
    run(R"(
        local loop = {}
        loop.self = {loop}
        fails("nested more than 200 deep", toys.echo, loop)
        fails("Lua table is not array or dictionary", toys.echo, {[true] = 1})
        fails("Lua threads cannot be passed", toys.echo, {coroutine.create(print)})
        fails("Lua light user data cannot be passed", toys.echo, pointer)
        fails("of type: object", toys.echo, io.stdout)
        fails("of type: object", toys.echo, toys)
        fails("a hole", toys.echo,
             setmetatable({1, nil, 3}, {__index = function() error("a hole") end}))
        for _, notAStack in ipairs{toys.Crate.new(), toys.Crate, io.stdout, "text"} do
            fails("Exception: Expected parameter of type: object", scriptwire.unpackStack,
                 notAStack)
        end
        fails("of type: object", scriptwire.unpackStack))");
}

TEST_F(Bridge, ATableMayChangeWhileItIsConverted)
{
    // Converting the first meddler reads its missing second element, and that __index call empties
    // outer in the middle of its own conversion. Both a and b are still expected, each as {1, 2,
    // 3}, so conversion must not go back to outer for entries after nested Lua code has run.
    run(R"(
        local outer = {}
        local meddler = setmetatable({1, nil, 3}, {__index = function()
            for key in pairs(outer) do outer[key] = nil end
            return 2
        end})
        outer.a, outer.b = meddler, meddler
        same(toys.echo(outer), {a = {1, 2, 3}, b = {1, 2, 3}}))");
}

TEST_F(Bridge, NamespacesAndClassesAreReadOnlyViews)
{
    // This places a namespace under the full name of an existing class. toys.Token then finds
    // inner, and assigning to it is refused with the namespace message rather than the class one.
    zoRFL::ExposeFunction(&database, "toys::Token").function("inner", [] { return 5; });
    // Unknown names raise an error instead of giving nil, so a misspelled name fails where it is
    // read. Reading with a nil key is legal in Lua and reaches the metamethod, which has to reject
    // it like any other key that is not a string.
    run(R"(
        same(toys.Token.inner(), 5)
        same(tostring(toys.Crate), "toys::Crate")
        fails("Exception: Function or class 'x' not found in namespace 'toys'\n",
             function() return toys.x end)
        fails("Static method 'x' not found in class 'Crate'", function() return toys.Crate.x end)
        fails("Items in namespace 'toys::Token' cannot be assigned",
             function() toys.Token.x = 1 end)
        fails("Items in class 'Crate' cannot be assigned", function() toys.Crate.x = 1 end)
        fails("of type: string", function() return toys[{}] end)
        fails("of type: string", function() return toys.Crate[nil] end))");
}

TEST_F(Bridge, MetamethodsSurviveAnyArgument)
{
    // A script can fetch metamethods and call them with any receiver, so each is tried with no
    // arguments and with foreign victims such as io.stdout and a number. The pcall results are
    // ignored, since what counts is that the process survives. By the end these calls have deleted
    // the crate at index 3, and using it must raise an error.
    run(R"(
        local victims = {toys, toys.Crate, toys.Crate.new(), io.stdout, {}, 1}
        for _, owner in ipairs{toys, toys.Crate, toys.Crate.new()} do
            for _, metamethod in pairs(getmetatable(owner)) do
                pcall(metamethod)
                for _, victim in ipairs(victims) do
                    pcall(metamethod, victim, "name", "x")
                    pcall(metamethod, victim, "delete")
                end
            end
        end
        fails("has been deleted", function() return victims[3].name end))");
}

TEST_F(Bridge, TheRegistryDescribesItself)
{
    // The helper named takes an iterator of {name, value} pairs and returns the values keyed by
    // name, plus the names joined in order, so the long string also pins the alphabetical order.
    // In a method's signature the result type comes first, then the class, then the parameters.
    // For unsuitable arguments scriptwire.getClass returns no value at all, which select("#")
    // tells apart from a nil.
    run(R"(
        local function named(...)
            local names, members = {}, {}
            for pair in ... do names[#names + 1], members[pair[1]] = pair[1], pair[2] end
            return members, table.concat(names, " ")
        end
        local registry = scriptwire.getReflectionDatabase()
        local classes, names = named(named(registry.namespaces()).zoRFL.classes())
        same(names,
             "Class Database Function Iterator IteratorState Namespace Property Signal Stack")
        same({classes.Class.namespace, classes.Class.name}, {"zoRFL", "Class"})
        same({classes.Function.hasHiddenSubclasses, classes.Class.hasHiddenSubclasses},
             {true, false})
        same(named(classes.Database.methods()).getClass.signature,
             {"zoRFL::Class", "zoRFL::Database", "object"})
        same(named(classes.Class.iterators()).signals.dereference.signature[1],
             [[pair(string, zoRFL::Signal)]])

        local fragile = named(classes.Class.properties()).fragile
        same({fragile.typeName, fragile.setter}, {"boolean"})

        local crate = scriptwire.getClass(toys.Crate.new())
        same(collect(crate.bases())[2].fullName, "toys::Sized")
        same(registry.getClass(toys.Crate), classes.Class)
        fails("of type: object", registry.getClass, nil)
        for _, arguments in ipairs{{}, {"text"}, {io.stdout}, {crate, crate}} do
            same(select("#", scriptwire.getClass(table.unpack(arguments))), 0)
        end)");
}

TEST_F(Bridge, NativeCodeCallsGlobalsByName)
{
    // The __index on _G raises an error for undeclared names. Looking up "missing" below must
    // still end in the plain "not found" message.
    run(R"(function divide(a, b) return a // b, a % b end
           function spawn() return coroutine.create(print) end
           setmetatable(_G, {__index = function(_, name) error("undeclared " .. name) end}))");
    zoRFL::Stack stack(&database);
    zoRFL::Writer writer(stack);
    zoRFL::impl::writeArgs(writer, 17, 5);
    std::string error;

    // Asking for no results leaves the arguments on the stack, so the second call divides 17 by 5
    // again. Its two results then take their place: 17 // 5 is 3 and 17 % 5 is 2.
    ASSERT_TRUE(callFunction(state, "divide", stack, 0, error));
    ASSERT_TRUE(callFunction(state, "divide", stack, 2, error));
    zoRFL::Reader reader(stack);
    EXPECT_EQ(reader.readInt(), 3);
    EXPECT_EQ(reader.readInt(), 2);

    // The Lua call itself succeeds, but its thread result cannot be converted. That failure
    // arrives as a C++ exception, not as false with an error text.
    EXPECT_THROW(callFunction(state, "spawn", stack, 1, error), zoRFL::Exception);
    for (const std::string name : {"math", "missing"}) {
        EXPECT_FALSE(callFunction(state, name, stack, 0, error));
        EXPECT_EQ(error, "Function '" + name + "' not found!");
    }

    // This overload works on the raw Lua stack and converts nothing, so a thread is a valid result
    // here. The function stays in slot 1 with the result above it, and the caller has to pop both.
    ASSERT_TRUE(lookupFunction(state, "spawn"));
    ASSERT_TRUE(callFunction(state, 1, 1, error));
    EXPECT_TRUE(lua_isfunction(state, 1) && lua_isthread(state, 2));
    lua_pop(state, 2);
}

TEST_F(Bridge, ErrorsComeBackAsTextWithATrace)
{
    const auto errorOf = [&](const char* code) {
        std::string error;
        EXPECT_FALSE(doString(state, code, error)) << code;
        return error;
    };
    EXPECT_THAT(errorOf("x ="), StartsWith("Lua load string failed:\n  [string"));
    // Level 0 keeps Lua from putting a position before the message, which makes the whole text,
    // trace included, predictable enough to compare exactly.
    EXPECT_EQ(errorOf("error('no', 0)"),
              "Lua callFunction() failed:\n  no\nStack:\n  [C]:-1: in function error()\n"
              "  [string \"error('no', 0)\"]:1: in function <anonymous>\n\n");
    EXPECT_THAT(errorOf("error({})"), HasSubstr("  table: 0x"));
    // Here __tostring is error itself, so turning the error value into text fails too, and only
    // the type name is left to show.
    EXPECT_THAT(errorOf("error(setmetatable({}, {__tostring = error}))"), HasSubstr("  table\n"));
    // The addition keeps f() from being a tail call. A plain return f() would reuse its frame and
    // loop for ever instead of overflowing the stack.
    EXPECT_THAT(errorOf("local function f() return 1 + f() end f()"), HasSubstr("stack overflow"));
    // No watch callback has been set, so weigh throws a C++ exception, which has to come out as a
    // Lua error with its text.
    EXPECT_THAT(errorOf("toys.Crate.new().weigh(1)"), HasSubstr("Exception: bad_function_call\n"));
}

TEST_F(Bridge, AModuleNameIsNeverRunAsCode)
{
    run("package.preload['it\"s'] = function() loaded = true end");
    std::string error;
    EXPECT_TRUE(require(state, "it\"s", error)) << error;
    // Pasted between quotes into Lua source, this name would close the string and add an
    // assignment. It has to be looked up as one odd module name and fail, and the check below
    // finds injected still nil.
    EXPECT_FALSE(require(state, "math\") injected = (\"yes", error));
    EXPECT_THAT(error, StartsWith("Lua callFunction() failed:\n  module"));
    run("same({loaded, injected}, {true})");
}

TEST_F(Bridge, TypedUserDataFillOneVectorInTwoPasses)
{
    struct Red : toys::Token {};
    struct Blue : toys::Token {};
    UserData<Red>::initialize(state, "test.Red");
    UserData<Blue>::initialize(state, "test.Blue");
    UserData<toys::Census>::initialize(state, "test.Owned");
    UserData<toys::Census>::push(state, new toys::Census);
    // Clearing the stack drops the reference to the Census userdata, which leaves it to the
    // garbage collector, at the latest when the state closes.
    lua_settop(state, 0);

    const auto red = hy::make<Red>();
    const auto blue = hy::make<Blue>();
    lua_newtable(state);
    UserData<Red>::push(state, red.get());
    lua_pushstring(state, "neither");
    UserData<Blue>::push(state, blue.get());
    // lua_seti pops the top value, so the keys run backwards: blue goes to 3, the string to 2 and
    // red to 1.
    for (int key : {3, 2, 1})
        lua_seti(state, 1, key);

    std::vector<hy::Reference<toys::Token>> tokens;
    // Each pass fills just the positions that hold its own type and keeps what an earlier pass
    // stored, so red and blue end up at their table positions. The string matches neither type and
    // leaves a null reference between them.
    GetUserDataArray<Red>()(tokens, state, -1, true);
    GetUserDataArray<Blue>()(tokens, state, -1, true);
    // The nil lands in slot 2, and reading it leaves the vector as it was. Slot 3, read next, lies
    // above the top of the stack; such an absent argument empties the vector.
    lua_pushnil(state);
    GetUserDataArray<Red>()(tokens, state, 2, true);
    EXPECT_THAT(tokens, ElementsAre(red, nullptr, blue));

    GetUserDataArray<Red>()(tokens, state, 3, true);
    EXPECT_TRUE(tokens.empty());
    lua_settop(state, 0);
}

} // namespace
} // namespace zoLC
