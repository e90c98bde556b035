// A Lua state bound to the toy classes and the foundation library.
#pragma once

#include "Reflection/Exposures/Foundation.h"
#include "Scriptwire/Marshalling.h"
#include "Scriptwire/ReflectionData.h"
#include "Scriptwire/Scriptwire.h"
#include "Support/ReflectedTypes.h"

#include <gmock/gmock.h>

namespace zoLC {

// Owns the Lua state of one test and moves values between C++ and Lua globals. The database comes
// from the base class and outlives the state, which the destructor closes at the latest.
class ScriptTest : public toys::ToyTest {
protected:
    ScriptTest()
    {
        zoRFL::initializeBaseReflection(&database);
        luaL_openlibs(state);
        initializeReflection(state, &database);
        // Both directions are compared, so extra and missing keys count. Level 2 blames the line
        // that called the helper. The text for fails is matched literally, so brackets and dots
        // need no escaping. A table that contains itself would make equal recurse without end.
        run(R"(
            -- Deep equality, with numbers to within rounding.
            local function equal(a, b)
                if type(a) == "number" and type(b) == "number" then
                    return math.abs(a - b) < 1e-6
                end
                if type(a) ~= "table" or type(b) ~= "table" then return a == b end
                for key, value in pairs(a) do if not equal(value, b[key]) then return false end end
                for key in pairs(b) do if a[key] == nil then return false end end
                return true
            end
            function same(actual, expected)
                if not equal(actual, expected) then error("got " .. tostring(actual), 2) end
            end
            function fails(text, action, ...)
                local ok, message = pcall(action, ...)
                if ok or not message:find(text, 1, true) then
                    error("got " .. tostring(message), 2)
                end
            end
            function collect(...)
                local all = {}
                for element in ... do all[#all + 1] = element end
                return all
            end)");
    }

    ~ScriptTest() override { close(); }

    void close()
    {
        if (!state)
            return;
        // A value left behind means that a test or the bridge pushed more than it popped.
        EXPECT_EQ(lua_gettop(state), 0);
        // The member is cleared before lua_close runs the finalizers, and the destructor's second
        // call then does nothing.
        lua_close(std::exchange(state, nullptr));
    }

    void run(const std::string& code)
    {
        std::string error;
        EXPECT_TRUE(doString(state, code, error)) << error;
    }

    template <class T>
    void setGlobal(const char* name, T&& native)
    {
        // The value is left on top of the Lua stack, from where lua_setglobal pops it.
        writeToLua(state, *zoRFL::Value::of(&database, std::forward<T>(native)).stack());
        lua_setglobal(state, name);
    }

    // The global as native code would hold it.
    zoRFL::Value global(const char* name)
    {
        // The returned Value shares this stack, so it stays usable after the function has
        // returned.
        auto stack = std::make_shared<zoRFL::Stack>(&database);
        lua_getglobal(state, name);
        readFromLua(state, *stack, -1);
        lua_pop(state, 1);
        return {&database, stack};
    }

    ReflectionData& data() { return ReflectionData::of(state); }

    lua_State* state = luaL_newstate();
};

} // namespace zoLC
