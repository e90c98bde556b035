// Plain native objects as Lua userdata of a fixed type, each type with a metatable of its own.
#pragma once

#include "Keel/Reference.h"
#include "Scriptwire/LuaStack.h"

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace zoLC {

// How a userdata holds a T: by one reference if T is counted, otherwise as its owner.
template <class T, class = void>
struct UserDataPolicy {
    static void acquire(T*) {}
    static void release(T* object) { delete object; }
};

template <class T>
struct UserDataPolicy<T, decltype(std::declval<T&>().unref())> {
    static void acquire(T* object) { object->ref(); }
    static void release(T* object) { object->unref(); }
};

// The userdata is one pointer wide. It holds null once it has been collected.
template <class T>
class UserData {
public:
    // Creates the type's metatable, or finds it again, and leaves it on the stack.
    static void initialize(lua_State* state, const char* name)
    {
        if (tableName() != name)
            tableName() = name;
        luaL_newmetatable(state, name);
        lua_pushcfunction(state, collect);
        lua_setfield(state, -2, "__gc");
    }

    // Pushes a new userdata that holds the object as `UserDataPolicy` says.
    static void push(lua_State* state, T* object)
    {
        *static_cast<T**>(lua_newuserdata(state, sizeof(T*))) = object;
        if (object)
            UserDataPolicy<T>::acquire(object);
        luaL_setmetatable(state, tableName().c_str());
    }

    // Null for a value of any other type.
    static T* get(lua_State* state, int index)
    {
        T** const block = toBlock(state, index);
        return block ? *block : nullptr;
    }

    // The `__gc`. A script can call it too, with anything and more than once.
    static int collect(lua_State* state)
    {
        T** const block = toBlock(state, 1);
        if (block && *block)
            UserDataPolicy<T>::release(std::exchange(*block, nullptr));
        return 0;
    }

    // The metatable's name in the registry; empty before `initialize`.
    static std::string& tableName()
    {
        // Never destroyed: a state that is closed at exit still collects its userdata.
        static auto* const name = new std::string;
        return *name;
    }

private:
    static T** toBlock(lua_State* state, int index)
    {
        return static_cast<T**>(toUserData(state, index, tableName().c_str()));
    }
};

// Fills a vector of references or pointers from a Lua array of typed userdata.
//
// The vector takes the array's length. An element of another type leaves its slot as it was, so two
// passes with different types can fill one vector. Nil leaves the whole vector as it was.
template <class T>
struct GetUserDataArray {
    template <class Slot>
    void operator()(std::vector<Slot>& out, lua_State* state, int index, bool = false) const
    {
        if (lua_isnil(state, index))
            return;

        index = lua_absindex(state, index);
        out.resize(lua_istable(state, index) ? lua_rawlen(state, index) : 0);
        for (std::size_t i = 0; i < out.size(); ++i) {
            lua_geti(state, index, static_cast<lua_Integer>(i + 1));
            if (T* object = UserData<T>::get(state, -1))
                out[i] = object;
            lua_pop(state, 1);
        }
    }
};

} // namespace zoLC
