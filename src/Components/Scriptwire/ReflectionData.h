// What the bridge keeps for one Lua state: the userdata that stand for native objects, and the Lua
// functions that native code holds. The state's registry owns it, so it dies in `lua_close`.
//
// The userdata of an object is one pointer wide and holds a reference of the object's handle. When
// it is cut, by `delete` or at the end of an up-call, it holds null and refers to nothing.
#pragma once

#include "Keel/Reference.h"
#include "Reflection/Function.h"
#include "Reflection/Handle.h"
#include "Scriptwire/FragileObjects.h"
#include "Scriptwire/LuaFunction.h"

#include <string>
#include <unordered_map>
#include <unordered_set>

struct lua_State;

namespace zoLC {

class ReflectionData : public hy::ReferenceCount {
public:
    ReflectionData(zoRFL::Database* database, lua_State* mainState);
    ~ReflectionData() override;

    static void create(lua_State* state, zoRFL::Database* database);

    // For a state without a bridge, `find` gives null and `of` throws a `zoRFL::Exception`.
    static ReflectionData* find(lua_State* state);
    static ReflectionData& of(lua_State* state);

    zoRFL::Database* getDB() const { return m_database; }
    lua_State* getMainState() const { return m_mainState; }

    // The same object gives the same userdata for as long as that lives; null gives nil.
    void pushObject(lua_State* state, zoRFL::Object object);

    // A new userdata whose fields are the static methods. To native code it is a zoRFL::Class.
    void pushClass(lua_State* state, const zoRFL::Class* cls);

    // Cuts one userdata. A disowned object survives its handle.
    void destroyObject(lua_State* state, zoRFL::Handle** block, bool removeEntry, bool disown);

    // Cuts every userdata of the object.
    void destroyObject(lua_State* state, zoRFL::Object object);

    void collectObject(lua_State* state, zoRFL::Handle** block);
    int getObjectTableSize(lua_State* state) const;
    std::string asString(zoRFL::Object object) const;

    // Pushes a closure that calls the function and keeps it alive.
    void pushFunction(lua_State* state, hy::Reference<zoRFL::Function> function);

    // Any value is accepted; one that cannot be called fails when it is.
    hy::Reference<LuaFunction> createCallback(lua_State* state, int index);

    // For the first value that is not a table along a dotted path of globals; null if all are.
    hy::Reference<LuaFunction> createCallback(lua_State* state, const std::string& path);

    void pushCallback(lua_State* state, const hy::Reference<zoRFL::Function>& callback);
    void removeCallback(lua_State* state, zoRFL::Function* callback);

    // The coroutine that the callback was made in, if that is under way; else the main state.
    lua_State* stateForCallback(const zoRFL::Function* callback) const;

    // A frame spans a call from native code into Lua. Its end cuts the fragile objects that were
    // first pushed inside it.
    void startUpCallFrame(lua_State* state);
    void endUpCallFrame(lua_State* state);

    // The hook is called with object, key and value before each assignment to a property, and
    // vetoes it by returning false or nil.
    void setPropertyAssignmentHook(lua_State* state, int index);
    void clearPropertyAssignmentHook(lua_State* state);
    bool pushPropertyAssignmentHook(lua_State* state) const;

private:
    void pushNewUserData(lua_State* state, zoRFL::Handle* handle, const char* metatable);
    void forgetBlock(zoRFL::Handle** block, zoRFL::Object object);

    zoRFL::Database* m_database;
    lua_State* m_mainState;
    FragileObjects m_fragileObjects;

    // An object has several blocks while an unreachable userdata of it waits for its finalizer.
    std::unordered_multimap<void*, zoRFL::Handle**> m_blocksByAddress;
    std::unordered_set<zoRFL::Function*> m_callbacks;
};

} // namespace zoLC
