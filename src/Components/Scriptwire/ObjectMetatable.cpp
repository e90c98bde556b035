/*
 * Turns a script's operations on an object userdata into calls of reflected functions. `__index`
 * and `__newindex` find the live object's class in the database and look the key up there. Getters
 * and setters run at once, while methods, iterators and `delete` come back as closures that carry
 * the object and the member as upvalues. When a method or iterator closure runs, it puts the
 * object in front of the arguments and hands the whole stack to `callNative`. Reference counts and
 * bookkeeping stay with `ReflectionData`.
 */
#include "Scriptwire/ObjectMetatable.h"

#include "Reflection/Database.h"
#include "Reflection/Iterator.h"
#include "Reflection/Property.h"
#include "Reflection/Signal.h"
#include "Scriptwire/Closure.h"
#include "Scriptwire/LuaFunction.h"
#include "Scriptwire/LuaStack.h"
#include "Scriptwire/Marshalling.h"
#include "Scriptwire/NativeCall.h"
#include "Scriptwire/ReflectionData.h"
#include "Scriptwire/Registry.h"

namespace zoLC {

using zoRFL::Exception;
using zoRFL::Function;
using zoRFL::Handle;
using zoRFL::Object;

namespace {

// The arguments of the metamethods, whose one upvalue is the ReflectionData.
constexpr int kSelf = 1;
constexpr int kKey = 2;
constexpr int kValue = 3;

// The upvalues of a member closure. The object's userdata is one, so the closure keeps it alive.
constexpr int kBoundObject = 1;
constexpr int kBoundMember = 2;

// Null unless the value is an object userdata: scripts can call a metamethod with anything.
Handle** toBlock(lua_State* state, int index)
{
    return static_cast<Handle**>(toUserData(state, index, registry::kObjectMetatable));
}

// Throws a type error for a value that is no object and a separate message for a cut one, so what
// it returns has a handle behind it.
Object liveObject(lua_State* state, int index)
{
    Handle** const block = toBlock(state, index);
    if (!block)
        zoRFL::throwTypeError("object");
    if (!*block)
        throw Exception("The object has been deleted");
    return (*block)->getObject();
}

const zoRFL::Class& classOf(const ReflectionData& data, Object object)
{
    const zoRFL::Class* cls = data.getDB()->getClass(object);
    if (!cls)
        throw Exception("The class of " + data.asString(object) + " is not exposed");
    return *cls;
}

// Reads the object from index 1, so the caller must not have moved it.
void pushMember(lua_State* state, lua_CFunction body, void* member)
{
    lua_pushvalue(state, kSelf);
    lua_pushlightuserdata(state, member);
    Closure<2>::push(state, body);
}

void prependBoundObject(lua_State* state)
{
    // Called for its check alone: the object may have been deleted since the script fetched the
    // member.
    liveObject(state, lua_upvalueindex(kBoundObject));
    lua_pushvalue(state, lua_upvalueindex(kBoundObject));
    lua_insert(state, 1);
}

// Leaves one value on top: the last result, or nil if there is none.
int callForValue(lua_State* state, Function& function)
{
    if (callNative(state, function) == 0)
        lua_pushnil(state);
    return 1;
}

int callMethod(lua_State* state)
{
    prependBoundObject(state);
    return callNative(state, upvalue<Function>(state, kBoundMember));
}

// `object:delete()` gives the object up to native code; `object.delete()` only lets go of it.
int deleteObject(lua_State* state)
{
    // The colon passes the object as the one argument, giving a top of 1; the dot passes nothing,
    // giving 0.
    const bool disown = lua_gettop(state) == 1;
    upvalue<ReflectionData>(state, kBoundMember)
        .destroyObject(state, &upvalue<Handle*>(state, kBoundObject), true, disown);
    return 0;
}

int stepIteration(lua_State* state)
{
    Function& dereference = *upvalue<zoRFL::Iterator>(state, 1).getDereference();
    // The `for` loop passes the state and the previous value; the dereference function takes just
    // the state.
    lua_settop(state, 1);
    // Holds the iteration until after `next`, even if its userdata is cut during the dereference
    // call.
    const hy::Reference<zoRFL::IteratorState> iteration(
        &dereference.database()->objectAs<zoRFL::IteratorState>(readObject(state, 1)));
    if (!iteration->valid()) {
        lua_pushnil(state);
        return 1;
    }
    callForValue(state, dereference);
    // Advances after the value is on the stack, so the loop sees the current item and not the one
    // after it.
    iteration->next();
    return 1;
}

// Gives what the generic `for` takes: the step function and its state.
int startIteration(lua_State* state)
{
    auto& iterator = upvalue<zoRFL::Iterator>(state, kBoundMember);
    prependBoundObject(state);
    callForValue(state, *iterator.getInitializer());
    lua_pushlightuserdata(state, &iterator);
    Closure<1>::push(state, stepIteration);
    lua_insert(state, -2);
    return 2;
}

void pushMethod(lua_State* state, Function& method)
{
    if (method.isSlow()) {
        lua_pushvalue(state, kSelf);
        lua_pushnil(state);
        lua_pushvalue(state, kKey);
        return callHandler(state, "slowHandler", 3);
    }
    pushMember(state, callMethod, &method);
    // The handler receives the finished closure, and its result takes the closure's place.
    if (method.isAsync())
        callHandler(state, "asyncHandler", 1);
}

int indexObject(lua_State* state)
{
    if (!lua_isstring(state, kKey))
        return 0;

    auto& data = upvalue<ReflectionData>(state, 1);
    const std::string key = toText(state, kKey);
    // Tested before `liveObject`, so that deleting an object twice does nothing instead of
    // throwing. It also hides a reflected member named `delete`.
    if (key == "delete" && toBlock(state, kSelf)) {
        pushMember(state, deleteObject, &data);
        return 1;
    }

    const zoRFL::Class& cls = classOf(data, liveObject(state, kSelf));
    if (Function* method = cls.findMethod(key)) {
        pushMethod(state, *method);
        return 1;
    }
    if (const zoRFL::Property* property = cls.findProperty(key);
        property && property->getGetter()) {
        // Drops the key, since `callNative` passes on everything from index 1: the getter must see
        // the object alone.
        lua_settop(state, kSelf);
        return callForValue(state, *property->getGetter());
    }
    if (zoRFL::Iterator* iterator = cls.findIterator(key)) {
        pushMember(state, startIteration, iterator);
        return 1;
    }
    throw Exception(cls.getFullName() + "::" + key + ": function or property not found!");
}

bool isAssignmentAllowed(lua_State* state, const ReflectionData& data)
{
    bool allowed = true;
    // Pushes one value whether or not there is a hook, and the call swaps hook and arguments for
    // one result, so a single pop fits both paths.
    if (data.pushPropertyAssignmentHook(state)) {
        for (int argument : {kSelf, kKey, kValue})
            lua_pushvalue(state, argument);
        lua_call(state, 3, 1);
        allowed = lua_toboolean(state, -1);
    }
    lua_pop(state, 1);
    return allowed;
}

void connect(const hy::Reference<LuaFunction>& slot, const zoRFL::Signal& signal, Object sender)
{
    const hy::Reference<zoRFL::SignalConnection> connection = signal.createConnection(sender);
    connection->setSlot(slot);
    slot->setSignalConnection(connection);

    // A plain pointer, since the connection holds its slot already.
    connection->setDisconnectFunc([held = slot.get()] { held->setSignalConnection(nullptr); });
}

int newIndexObject(lua_State* state)
{
    if (!lua_isstring(state, kKey))
        return 0;

    // Cuts or pads to object, key and value, since scripts may call this directly with another
    // number of arguments.
    lua_settop(state, kValue);
    auto& data = upvalue<ReflectionData>(state, 1);
    const std::string key = toText(state, kKey);
    const zoRFL::Class& cls = classOf(data, liveObject(state, kSelf));

    if (const zoRFL::Property* property = cls.findProperty(key);
        property && property->getSetter()) {
        if (isAssignmentAllowed(state, data)) {
            // Turns object, key, value into object, value, which are the setter's arguments. A
            // vetoed assignment ends without an error.
            lua_remove(state, kKey);
            callNative(state, *property->getSetter());
        }
    } else if (const zoRFL::Signal* signal = cls.findSignal(key)) {
        const hy::Reference<LuaFunction> slot = data.createCallback(state, kValue);
        connect(slot, *signal, liveObject(state, kSelf));
    } else {
        throw Exception("'" + cls.getName() + "::" + key + "': property or signal not found");
    }
    return 0;
}

int objectAsString(lua_State* state)
{
    // Unlike `liveObject`, this accepts a deleted object, so printing one does not throw.
    const Object object = readObject(state, kSelf);
    pushText(state, object.isNull() ? "deleted object"
                                    : upvalue<ReflectionData>(state, 1).asString(object));
    return 1;
}

int collectObject(lua_State* state)
{
    Handle** const block = toBlock(state, kSelf);
    if (block && *block)
        upvalue<ReflectionData>(state, 1).collectObject(state, block);
    return 0;
}

} // namespace

void createObjectMetatable(lua_State* state, ReflectionData& data)
{
    constexpr luaL_Reg kMetamethods[] = {{"__gc", collectObject},
                                         {"__tostring", objectAsString},
                                         {"__index", indexObject},
                                         {"__newindex", newIndexObject}};
    lua_newtable(state);
    for (const auto& [name, function] : kMetamethods) {
        // A plain pointer is enough: the data outlives the object userdata, as
        // `ReflectionData::create` sees to.
        lua_pushlightuserdata(state, &data);
        Closure<1>::push(state, function);
        lua_setfield(state, -2, name);
    }
    lua_setfield(state, LUA_REGISTRYINDEX, registry::kObjectMetatable);
}

} // namespace zoLC
