// The messages with which the host drives the start-up of every library.
#pragma once

#include "Trellis/Services/Broadcaster.h"

struct lua_State;

namespace zoRFL {
class Database;
}

namespace zoSupport {

// Time to register classes and functions.
class InitializeReflectionMsg : public Message {
public:
    explicit InitializeReflectionMsg(zoRFL::Database* database) : m_database(database) {}

    zoRFL::Database* getDB() const { return m_database; }

private:
    zoRFL::Database* m_database;
};

// The application's Lua state exists and is bound to the database; no script has run yet.
class InitializeLuaMsg : public Message {
public:
    explicit InitializeLuaMsg(lua_State* state) : m_state(state) {}

    lua_State* getState() const { return m_state; }

private:
    lua_State* m_state;
};

// The registry value "zo.NativeUI.deviceCapabilities" has changed.
class DeviceCapabilitiesMsg : public Message {};

} // namespace zoSupport
