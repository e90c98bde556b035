// What a script can do with an object: call its methods, read and assign its properties, loop over
// its iterators, connect functions to its signals, print it and delete it.
#pragma once

struct lua_State;

namespace zoLC {

class ReflectionData;

// Enters the metatable of all object userdata in the registry.
void createObjectMetatable(lua_State* state, ReflectionData& data);

} // namespace zoLC
