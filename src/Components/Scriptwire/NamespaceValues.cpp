/*
 * Answers a script's field lookups on namespaces and classes from the database's name tree. A
 * lookup arrives in an `__index` metamethod with the value at stack index 1 and the key at 2, and
 * pushes a namespace, a class or a callable, or throws if the name is unknown. Namespace userdata
 * are plain pointers, while a class userdata holds a handle that `ReflectionData` makes and
 * collects. The namespace metatable must exist before the globals are pushed.
 */
#include "Scriptwire/NamespaceValues.h"

#include "Reflection/Database.h"
#include "Scriptwire/Closure.h"
#include "Scriptwire/Marshalling.h"
#include "Scriptwire/NativeCall.h"
#include "Scriptwire/ReflectionData.h"
#include "Scriptwire/Registry.h"
#include "Scriptwire/UserData.h"

namespace zoLC {

using zoRFL::Class;
using zoRFL::Exception;
using zoRFL::Function;
using zoRFL::Handle;
using zoRFL::Namespace;
using zoRFL::Object;

// Namespaces belong to the database.
template <>
struct UserDataPolicy<Namespace> {
    static void acquire(Namespace*) {}
    static void release(Namespace*) {}
};

namespace {

constexpr int kSelf = 1;
constexpr int kKey = 2;

Namespace& namespaceArgument(lua_State* state)
{
    Namespace* const scope = UserData<Namespace>::get(state, kSelf);
    if (!scope)
        zoRFL::throwTypeError("object");
    return *scope;
}

const Class& classArgument(lua_State* state)
{
    return ReflectionData::of(state).getDB()->objectAs<Class>(readObject(state, kSelf));
}

// Leaves one value on top. For a slow function that is whatever the Lua `slowHandler` returns, and
// the function itself does not reach the script.
void pushFreeFunction(lua_State* state, ReflectionData& data, Namespace& scope, Function* function)
{
    if (!function->isSlow())
        return data.pushFunction(state, function);

    // The handler takes object, namespace and key. The object is nil here, whereas a slow method
    // passes its object and a nil namespace.
    lua_pushnil(state);
    data.pushObject(state, Object(&scope));
    lua_pushvalue(state, kKey);
    callHandler(state, "slowHandler", 3);
}

int indexNamespace(lua_State* state)
{
    ReflectionData& data = ReflectionData::of(state);
    Namespace& scope = namespaceArgument(state);
    const std::string key = toText(state, kKey);

    // The order decides when names clash: a namespace hides a class of the same name, and a class
    // hides a function.
    if (Namespace* child = scope.findNamespace(key))
        UserData<Namespace>::push(state, child);
    else if (const Class* cls = scope.findClass(key))
        data.pushClass(state, cls);
    else if (Function* function = scope.findFunction(key))
        pushFreeFunction(state, data, scope, function);
    else
        throw Exception("Function or class '" + key + "' not found in namespace '" +
                        scope.getName() + "'");
    return 1;
}

int refuseNamespaceAssignment(lua_State* state)
{
    throw Exception("Items in namespace '" + namespaceArgument(state).getName() +
                    "' cannot be assigned");
}

int indexClass(lua_State* state)
{
    const Class& cls = classArgument(state);
    const std::string key = toText(state, kKey);
    Function* const method = cls.findStaticMethod(key);
    if (!method)
        throw Exception("Static method '" + key + "' not found in class '" + cls.getName() + "'");
    ReflectionData::of(state).pushFunction(state, method);
    return 1;
}

int refuseClassAssignment(lua_State* state)
{
    throw Exception("Items in class '" + classArgument(state).getName() + "' cannot be assigned");
}

int classAsString(lua_State* state)
{
    pushText(state, classArgument(state).getFullName());
    return 1;
}

int collectClass(lua_State* state)
{
    auto* const block = static_cast<Handle**>(toUserData(state, kSelf, registry::kClassMetatable));
    // Scripts may call this with a foreign value, and a block that was cut holds null; both are
    // left alone.
    if (block && *block)
        ReflectionData::of(state).collectObject(state, block);
    return 0;
}

} // namespace

void initializeNamespaceValues(lua_State* state, zoRFL::Database* database)
{
    const TopGuard guard(state);
    UserData<Namespace>::initialize(state, registry::kNamespaceMetatable);
    setClosures(state, {{"__index", indexNamespace}, {"__newindex", refuseNamespaceAssignment}});

    // `ReflectionData::pushClass` finds this metatable by its registry name, so it must be there
    // before a script looks up a class.
    luaL_newmetatable(state, registry::kClassMetatable);
    setClosures(state, {{"__gc", collectClass},
                        {"__index", indexClass},
                        {"__newindex", refuseClassAssignment},
                        {"__tostring", classAsString}});

    for (const auto& [name, scope] : database->getNamespaces()) {
        UserData<Namespace>::push(state, scope);
        lua_setglobal(state, name.c_str());
    }
}

} // namespace zoLC
