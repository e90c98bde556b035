// Small tools for the Lua stack.
#pragma once

#include <lua.hpp>

#include <functional>
#include <string>
#include <string_view>

namespace zoLC {

// Puts the top of the stack back to where it was. A Lua error travels on the top of the stack, so
// none should be raised in a guard's scope.
class TopGuard {
public:
    explicit TopGuard(lua_State* state) : m_state(state), m_top(lua_gettop(state)) {}
    TopGuard(const TopGuard&) = delete;
    TopGuard& operator=(const TopGuard&) = delete;
    ~TopGuard() { lua_settop(m_state, m_top); }

    int top() const { return m_top; }

private:
    lua_State* m_state;
    int m_top;
};

// Runs the body on a stack of its own, which starts with that many values taken from the top, and
// pushes what the body leaves on it. A Lua error becomes a `zoRFL::Exception` with its text.
//
// Outside a protected call a Lua error ends the process, and almost anything can raise one: a
// script's metamethod, or a script's finalizer that an allocation sets off.
void protect(lua_State* state, int arguments, const std::function<void()>& body);

// Makes room for that many values and a few temporaries, or throws a `zoRFL::Exception`.
void reserveStack(lua_State* state, int values);

inline void pushText(lua_State* state, std::string_view text)
{
    lua_pushlstring(state, text.data(), text.size());
}

// The text of a string or a number; the value stays as it is. Others throw a `zoRFL::Exception`.
std::string toText(lua_State* state, int index);

// What `tostring` gives for any value. It raises no Lua error.
std::string describeValue(lua_State* state, int index);

// Pushes the global, or nil if a metamethod fails, and gives its type.
int pushGlobal(lua_State* state, const std::string& name);

// The block of a full userdata whose metatable is the registry's entry of that name, else null.
void* toUserData(lua_State* state, int index, const char* metatableName);

// Pushes a new table whose keys ("k") or values ("v") are weak.
void pushWeakTable(lua_State* state, const char* mode);

} // namespace zoLC
