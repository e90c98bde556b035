/*
 * Fills a global table with native functions that give scripts access to the reflection database.
 * Each is wrapped as a closure, so a native exception, such as readObject() refusing an argument,
 * reaches the script as a Lua error.
 */
#include "Scriptwire/Builtins.h"

#include "Reflection/Database.h"
#include "Reflection/Value.h"
#include "Scriptwire/Closure.h"
#include "Scriptwire/Marshalling.h"
#include "Scriptwire/ReflectionData.h"

namespace zoLC {

using zoRFL::Object;
using zoRFL::Stack;

namespace {

int createStack(lua_State* state)
{
    zoRFL::Database* const database = ReflectionData::of(state).getDB();
    auto stack = std::make_unique<Stack>(database);
    // From argument 1 to the top, so a call without arguments gives an empty stack.
    readFromLua(state, *stack, 1);
    writeToLua(state, *zoRFL::Value::of(database, std::move(stack)).stack());
    return 1;
}

int unpackStack(lua_State* state)
{
    zoRFL::Database* const database = ReflectionData::of(state).getDB();
    const Object object = readObject(state, 1);

    // Held, because a finalizer that runs during the conversion may delete the userdata.
    const hy::Reference<zoRFL::Handle> handle = database->resolve(object);
    const Stack& stack = database->objectAs<Stack>(object);
    writeToLua(state, stack);
    // Lua takes the results from the top, so the argument stays out: three items above one
    // argument lie at 2 to 4.
    return stack.numArgs();
}

// Gives nothing, rather than an error, unless there is exactly one argument and it is an object
// that is not null.
int getClass(lua_State* state)
{
    if (lua_gettop(state) != 1 || !isObject(state, 1))
        return 0;
    const Object object = readObject(state, 1);
    if (object.isNull())
        return 0;

    ReflectionData& data = ReflectionData::of(state);
    data.pushObject(state, Object(data.getDB()->getClass(object)));
    return 1;
}

int getReflectionDatabase(lua_State* state)
{
    ReflectionData& data = ReflectionData::of(state);
    data.pushObject(state, Object(data.getDB()));
    return 1;
}

} // namespace

void initializeBuiltins(lua_State* state, zoRFL::Database*)
{
    lua_newtable(state);
    setClosures(state, {{"createStack", createStack},
                        {"unpackStack", unpackStack},
                        {"getClass", getClass},
                        {"getReflectionDatabase", getReflectionDatabase}});
    lua_setglobal(state, "scriptwire");
}

} // namespace zoLC
