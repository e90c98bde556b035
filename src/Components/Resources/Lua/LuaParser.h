// A private Lua state in which one data file is run. The file calls native constructors, the
// outermost of which leaves the result in the Lua registry.
#pragma once

#include "Keel/OS/Filename.h"
#include "Scriptwire/UserData.h"

#include <memory>

namespace zoRES {

class Loader;

class LuaParser {
public:
    // The loader, if there is one, tells where the support script Resources.lua is.
    explicit LuaParser(const Loader* loader);

    lua_State* state() const { return m_state.get(); }

    // Declares T's userdata and the global function that makes them.
    template <class T>
    void addConstructor(const char* metatable, const char* global, lua_CFunction constructor)
    {
        zoLC::UserData<T>::initialize(state(), metatable);
        lua_pop(state(), 1);
        lua_register(state(), global, constructor);
    }

    // Runs the support script and then the file, and gives what is then stored under the key. An
    // error in either is printed and ends only that script.
    template <class T>
    hy::Reference<T> parse(const hyOS::Filename& file, const char* key)
    {
        const zoLC::TopGuard guard(state());
        runAfterSupportScript(file);
        lua_getfield(state(), LUA_REGISTRYINDEX, key);
        return zoLC::UserData<T>::get(state(), -1);
    }

private:
    void runAfterSupportScript(const hyOS::Filename& file);
    void run(const hyOS::Filename& file);

    const Loader* m_loader;
    std::unique_ptr<lua_State, void (*)(lua_State*)> m_state;
};

// Ends a constructor: the object is its result.
template <class T>
int returnObject(lua_State* state, const hy::Reference<T>& object)
{
    zoLC::UserData<T>::push(state, object.get());
    return 1;
}

// Ends the outermost constructor: the object is its result, and the file's.
template <class T>
int returnFileResult(lua_State* state, const hy::Reference<T>& object, const char* key)
{
    returnObject(state, object);
    lua_pushvalue(state, -1);
    lua_setfield(state, LUA_REGISTRYINDEX, key);
    return 1;
}

} // namespace zoRES
