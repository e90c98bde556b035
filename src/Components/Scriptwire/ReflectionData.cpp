/*
 * Keeps the userdata, functions and callbacks of one Lua state in step with the database. Pushing
 * an object resolves its handle and reuses the userdata listed for it, or makes a new block that
 * holds a reference. Such a block is known to the weak registry table `kHandles`, by handle, and
 * to `m_blocksByAddress`, by address. Cutting a block nulls it and mends the address map before
 * the handle is released, since the release can run scripts that come back here. Up-call frames
 * must be opened and closed in pairs.
 */
#include "Scriptwire/ReflectionData.h"

#include "Keel/String.h"
#include "Reflection/Database.h"
#include "Scriptwire/Closure.h"
#include "Scriptwire/Diagnostics.h"
#include "Scriptwire/NativeCall.h"
#include "Scriptwire/ObjectMetatable.h"
#include "Scriptwire/Registry.h"
#include "Scriptwire/UserData.h"

#include <algorithm>

namespace zoLC {

using zoRFL::Function;
using zoRFL::Handle;
using zoRFL::Object;

namespace {

// Pushes the entry of one of the registry's tables that are keyed by address.
void pushEntry(lua_State* state, const char* table, const void* key)
{
    lua_getfield(state, LUA_REGISTRYINDEX, table);
    lua_rawgetp(state, -1, key);
    lua_remove(state, -2);
}

// Pops the value on top into such an entry.
void setEntry(lua_State* state, const char* table, const void* key)
{
    lua_getfield(state, LUA_REGISTRYINDEX, table);
    lua_insert(state, -2);
    lua_rawsetp(state, -2, key);
    lua_pop(state, 1);
}

void removeFromTable(lua_State* state, const char* table, const void* key)
{
    lua_pushnil(state);
    setEntry(state, table, key);
}

void createWeakTable(lua_State* state, const char* name, const char* mode)
{
    pushWeakTable(state, mode);
    lua_setfield(state, LUA_REGISTRYINDEX, name);
}

int callRegisteredFunction(lua_State* state)
{
    return callNative(state, upvalue<Function>(state, 1));
}

// The upvalue is the address of the userdata's block, not of the function, so there is one pointer
// more to follow than in `callRegisteredFunction`.
int callCountedFunction(lua_State* state)
{
    // A finalizer can still reach a closure whose function has been released.
    Function* const function = upvalue<Function*>(state, 1);
    if (!function)
        zoRFL::throwTypeError("function");
    return callNative(state, *function);
}

// The references that the blocks held. Releasing one can run any destructor, and through it any
// script, so the caller does that when its own books are in order.
template <class Iterator>
std::vector<hy::Reference<Handle>> cutBlocks(Iterator first, Iterator last)
{
    std::vector<hy::Reference<Handle>> handles;
    for (; first != last; ++first) {
        handles.emplace_back(std::exchange(*first->second, nullptr));
        // The vector's reference is already counted, so this gives up the block's share without
        // destroying the handle: the count goes up by one and down by one.
        handles.back()->unref();
    }
    return handles;
}

} // namespace

ReflectionData::ReflectionData(zoRFL::Database* database, lua_State* mainState)
    : m_database(database), m_mainState(mainState), m_fragileObjects(database)
{
    debugChannel().print("ReflectionData::ReflectionData( %p, %p )\n",
                         static_cast<void*>(m_database), static_cast<void*>(m_mainState));
}

ReflectionData::~ReflectionData()
{
    debugChannel().print("ReflectionData::~ReflectionData( %p, %p )\n",
                         static_cast<void*>(m_database), static_cast<void*>(m_mainState));

    // All are detached before any connection goes, since that can destroy or call the others.
    const std::vector<hy::Reference<Function>> callbacks(m_callbacks.begin(), m_callbacks.end());
    // The vector holds references, so a callback that is released along the way stays valid until
    // both loops are done.
    for (const auto& callback : callbacks)
        static_cast<LuaFunction&>(*callback).clearDataPtr();
    for (const auto& callback : callbacks)
        static_cast<LuaFunction&>(*callback).setSignalConnection(nullptr);

    // Lua does not finalize the userdata that are made while it closes.
    cutBlocks(m_blocksByAddress.begin(), m_blocksByAddress.end());
}

void ReflectionData::create(lua_State* state, zoRFL::Database* database)
{
    const TopGuard guard(state);

    // Lua finalizes in reverse order of creation, so the data outlives every other userdata.
    const auto data = hy::make<ReflectionData>(database, state);
    UserData<ReflectionData>::initialize(state, registry::kDataMetatable);
    UserData<ReflectionData>::push(state, data.get());
    lua_setfield(state, LUA_REGISTRYINDEX, registry::kData);

    createObjectMetatable(state, *data);
    UserData<Function>::initialize(state, registry::kFunctionMetatable);
    // Weak values let an object userdata or a coroutine be collected although it is listed, and
    // weak keys tie a function's userdata to its closure. `kCallbacks` is strong, since it is what
    // keeps a callback's Lua value alive.
    createWeakTable(state, registry::kHandles, "v");
    createWeakTable(state, registry::kFunctions, "k");
    createWeakTable(state, registry::kCoroutines, "v");
    lua_newtable(state);
    lua_setfield(state, LUA_REGISTRYINDEX, registry::kCallbacks);
}

ReflectionData* ReflectionData::find(lua_State* state)
{
    const TopGuard guard(state);
    lua_getfield(state, LUA_REGISTRYINDEX, registry::kData);
    return UserData<ReflectionData>::get(state, -1);
}

ReflectionData& ReflectionData::of(lua_State* state)
{
    ReflectionData* const data = find(state);
    if (!data)
        throw zoRFL::Exception("The Lua state is not bound to a reflection database");
    return *data;
}

void ReflectionData::pushObject(lua_State* state, Object object)
{
    reserveStack(state, 1);
    if (object.isNull())
        return lua_pushnil(state);

    // The entry of a cut userdata lingers, and a new handle may get the address of its old one.
    const hy::Reference<Handle> handle = m_database->resolve(object);
    pushEntry(state, registry::kHandles, handle.get());
    const auto* const block = static_cast<Handle**>(lua_touserdata(state, -1));
    // True for a missing entry and for one whose userdata was cut. Both need a new block, which
    // then takes over the entry.
    if (!block || !*block) {
        lua_pop(state, 1);
        pushNewUserData(state, handle.get(), registry::kObjectMetatable);
        lua_pushvalue(state, -1);
        setEntry(state, registry::kHandles, handle.get());
    }
    // Uses the handle's own object, as `pushNewUserData` does, so that the address recorded here
    // finds the block when the frame ends.
    m_fragileObjects.addObject(handle->getObject());
}

// Bypasses `kHandles` and the fragile objects, so two lookups of a class give two userdata, and
// neither is recorded in the current frame.
void ReflectionData::pushClass(lua_State* state, const zoRFL::Class* cls)
{
    pushNewUserData(state, m_database->resolve(Object(cls)).get(), registry::kClassMetatable);
}

void ReflectionData::pushNewUserData(lua_State* state, Handle* handle, const char* metatable)
{
    auto* const block = static_cast<Handle**>(lua_newuserdata(state, sizeof(Handle*)));
    *block = handle;
    handle->ref();
    m_blocksByAddress.emplace(handle->getObject().getAddress(), block);
    // Comes last, because from here on Lua may finalize the userdata, and `__gc` needs a filled
    // block that is in the map.
    luaL_setmetatable(state, metatable);
}

void ReflectionData::forgetBlock(Handle** block, Object object)
{
    const auto isBlock = [block](const auto& entry) { return entry.second == block; };
    const auto [first, last] = m_blocksByAddress.equal_range(object.getAddress());
    auto found = std::find_if(first, last, isBlock);

    // An object's address changes when its handle learns of a more derived class.
    if (found == last)
        found = std::find_if(m_blocksByAddress.begin(), m_blocksByAddress.end(), isBlock);
    // The block must still be listed, as `erase` must not be given the end iterator.
    m_blocksByAddress.erase(found);

    // With two blocks for one object, forgetting the first leaves it fragile; forgetting the
    // second takes it off the list.
    if (m_blocksByAddress.count(object.getAddress()) == 0)
        m_fragileObjects.removeObject(object);
}

void ReflectionData::destroyObject(lua_State* state, Handle** block, bool removeEntry, bool disown)
{
    // Nulled before anything else, so a nested or repeated call finds a cut block and returns.
    Handle* const handle = std::exchange(*block, nullptr);
    if (!handle)
        return;

    forgetBlock(block, handle->getObject());
    if (disown && handle->owned())
        m_database->disown(handle->getObject());
    if (removeEntry)
        removeFromTable(state, registry::kHandles, handle);
    // Comes last, since this can destroy the object and run code that uses the tables again; the
    // steps above also still need `handle`.
    handle->unref();
}

void ReflectionData::destroyObject(lua_State*, Object object)
{
    const auto [first, last] = m_blocksByAddress.equal_range(object.getAddress());
    const auto handles = cutBlocks(first, last);
    // `handles` still holds the references here and lets go on return, when the map no longer has
    // the blocks. The `kHandles` entries stay, and `pushObject` recognizes them by their null.
    m_blocksByAddress.erase(first, last);
}

void ReflectionData::collectObject(lua_State* state, Handle** block)
{
    // Leaves the `kHandles` entry alone: Lua clears a weak value before it runs the finalizer, so
    // an entry found now may belong to a newer userdata of the same handle.
    destroyObject(state, block, false, false);
}

int ReflectionData::getObjectTableSize(lua_State* state) const
{
    const TopGuard guard(state);
    int size = 0;
    lua_getfield(state, LUA_REGISTRYINDEX, registry::kHandles);
    // Pops the value and keeps the key, which `lua_next` needs. Userdata cut at the end of a frame
    // count until Lua collects them.
    for (lua_pushnil(state); lua_next(state, -2); lua_pop(state, 1))
        ++size;
    return size;
}

std::string ReflectionData::asString(Object object) const
{
    const zoRFL::Class* cls = m_database->getClass(object);
    if (!cls)
        return hyString::format("object(%p)", object.getAddress());
    return hyString::format("%s::%s(%p)", cls->getNamespace().c_str(), cls->getName().c_str(),
                            object.getAddress());
}

void ReflectionData::pushFunction(lua_State* state, hy::Reference<Function> function)
{
    reserveStack(state, 1);
    if (!function)
        return lua_pushnil(state);

    if (!function->isRefCounted()) {
        lua_pushlightuserdata(state, function.get());
        return Closure<1>::push(state, callRegisteredFunction);
    }

    UserData<Function>::push(state, function.get());
    lua_pushlightuserdata(state, lua_touserdata(state, -1));
    Closure<1>::push(state, callCountedFunction);

    // The userdata that holds the reference lives as long as the closure that it is filed under.
    lua_getfield(state, LUA_REGISTRYINDEX, registry::kFunctions);
    lua_pushvalue(state, -2);
    // From the bottom the stack is userdata, closure, table, closure; the rotation makes it
    // closure, table, closure, userdata. `lua_rawset` then files the userdata under the closure,
    // and the pop leaves the closure as the result.
    lua_rotate(state, -4, -1);
    lua_rawset(state, -3);
    lua_pop(state, 1);
}

hy::Reference<LuaFunction> ReflectionData::createCallback(lua_State* state, int index)
{
    reserveStack(state, 1);
    auto callback = hy::make<LuaFunction>(m_database, state);
    Function* const key = callback.get();
    m_callbacks.insert(key);

    lua_pushvalue(state, index);
    setEntry(state, registry::kCallbacks, key);
    if (state != m_mainState) {
        lua_pushthread(state);
        setEntry(state, registry::kCoroutines, key);
    }
    return callback;
}

hy::Reference<LuaFunction> ReflectionData::createCallback(lua_State* state, const std::string& path)
{
    const TopGuard guard(state);
    // Reading a field can run a script's `__index`, whose error must not escape without a
    // protected call.
    protect(state, 0, [&] {
        lua_pushglobaltable(state);
        for (const std::string& name : hyUtil::split(path, '.')) {
            // For `a.b.c` with a function at `a.b` the walk stops there and `c` is ignored. A
            // missing name gives nil, which is no table either, so it yields a callback that fails
            // when called.
            if (!lua_istable(state, -1))
                break;
            lua_getfield(state, -1, name.c_str());
            lua_remove(state, -2);
        }
    });
    return lua_istable(state, -1) ? nullptr : createCallback(state, -1);
}

void ReflectionData::pushCallback(lua_State* state, const hy::Reference<Function>& callback)
{
    reserveStack(state, 1);
    pushEntry(state, registry::kCallbacks, callback.get());
}

void ReflectionData::removeCallback(lua_State* state, Function* callback)
{
    m_callbacks.erase(callback);

    // This runs in a destructor. On a full stack the entries stay until the address is used again.
    if (!lua_checkstack(state, 3))
        return;
    removeFromTable(state, registry::kCallbacks, callback);
    removeFromTable(state, registry::kCoroutines, callback);
}

lua_State* ReflectionData::stateForCallback(const Function* callback) const
{
    const TopGuard guard(m_mainState);
    reserveStack(m_mainState, 1);
    pushEntry(m_mainState, registry::kCoroutines, callback);
    lua_State* const coroutine = lua_tothread(m_mainState, -1);

    lua_Debug frame;
    // A suspended coroutine has the status `LUA_YIELD`, and one not started or already finished
    // has no frame at level 0. Calls for those go to the main state.
    const bool isUnderWay =
        coroutine && lua_status(coroutine) == LUA_OK && lua_getstack(coroutine, 0, &frame);
    return isUnderWay ? coroutine : m_mainState;
}

void ReflectionData::startUpCallFrame(lua_State*)
{
    m_fragileObjects.pushScope();
}

void ReflectionData::endUpCallFrame(lua_State* state)
{
    // Taken and popped before the cuts, because releasing a handle can run scripts that open
    // frames of their own.
    const std::set<Object> objects = m_fragileObjects.objectsInCurrentScope();
    m_fragileObjects.popScope();
    if (objects.empty())
        return;

    for (const Object& object : objects)
        destroyObject(state, object);

    // The failure of a script's finalizer is not that of the call which has just ended.
    try {
        protect(state, 0, [state] { lua_gc(state, LUA_GCCOLLECT, 0); });
    } catch (const zoRFL::Exception& exception) {
        m_database->callErrorHandler(exception);
    }
}

void ReflectionData::setPropertyAssignmentHook(lua_State* state, int index)
{
    // Any value is stored, but one that is not a function counts as no hook.
    lua_pushvalue(state, index);
    lua_setfield(state, LUA_REGISTRYINDEX, registry::kAssignmentHook);
}

void ReflectionData::clearPropertyAssignmentHook(lua_State* state)
{
    lua_pushnil(state);
    lua_setfield(state, LUA_REGISTRYINDEX, registry::kAssignmentHook);
}

bool ReflectionData::pushPropertyAssignmentHook(lua_State* state) const
{
    return lua_getfield(state, LUA_REGISTRYINDEX, registry::kAssignmentHook) == LUA_TFUNCTION;
}

} // namespace zoLC
