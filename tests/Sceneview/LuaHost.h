// A Lua state that sees what the given module entries expose. A broadcaster must be published.
#pragma once

#include "Reflection/Database.h"
#include "Reflection/Value.h"
#include "Scriptwire/Marshalling.h"
#include "Scriptwire/Scriptwire.h"
#include "Trellis/Services/Messages.h"

#include <gtest/gtest.h>

class LuaHost {
public:
    // `initialize` calls the entries, and may expose more.
    explicit LuaHost(const std::function<void(zoRFL::Database*)>& initialize)
    {
        initialize(&database);
        zoSupport::broadcast(zoSupport::InitializeReflectionMsg(&database));
        luaL_openlibs(m_state);
        zoLC::initializeReflection(m_state, &database);
    }
    ~LuaHost() { lua_close(m_state); }

    void run(const std::string& code)
    {
        std::string error;
        EXPECT_TRUE(zoLC::doString(m_state, code, error)) << error;
    }

    template <class T>
    void set(const char* name, T&& native)
    {
        zoLC::writeToLua(m_state, *zoRFL::Value::of(&database, std::forward<T>(native)).stack());
        lua_setglobal(m_state, name);
    }

    zoRFL::Database database;

private:
    lua_State* m_state = luaL_newstate();
};
