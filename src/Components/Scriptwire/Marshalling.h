// Converts between Lua values and the items of a reflection stack.
//
// A table whose keys are all within 1 to its length is an array, and so is an empty one. Any other
// table is a dictionary, whose keys become strings. Every number reaches Lua as a float.
//
// What cannot be converted throws a `zoRFL::Exception`, and leaves the Lua stack as it was.
// Conversions can run script code, so outside a call from Lua they need `protect`.
#pragma once

#include "Reflection/Stack.h"

struct lua_State;

namespace zoLC {

// Replaces the stack's content by the Lua values from the index `first` up to the top.
void readFromLua(lua_State* state, zoRFL::Stack& stack, int first);

// Pushes each of the stack's items.
void writeToLua(lua_State* state, const zoRFL::Stack& stack);

// Whether the value is an object or a class, rather than a userdata of some other kind.
bool isObject(lua_State* state, int index);

// The null object for one that has been deleted.
zoRFL::Object readObject(lua_State* state, int index);

} // namespace zoLC
