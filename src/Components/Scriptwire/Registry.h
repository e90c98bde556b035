// The names of what the bridge keeps in the Lua registry.
#pragma once

namespace zoLC::registry {

// The state's ReflectionData.
constexpr const char* kData = "reflectionData";

// Handle* -> the userdata of its object. Weak values.
constexpr const char* kHandles = "reflectionHandles";

// The closure of a counted function -> the userdata that holds its reference. Weak keys.
constexpr const char* kFunctions = "reflectionFunctions";

// LuaFunction* -> the Lua value that it calls.
constexpr const char* kCallbacks = "reflectionCallbacks";

// LuaFunction* -> the coroutine that it was made in. Weak values.
constexpr const char* kCoroutines = "reflectionCoroutines";

constexpr const char* kAssignmentHook = "reflectionPropertyAssignmentHook";

constexpr const char* kObjectMetatable = "reflectionHandleMetatable";
constexpr const char* kClassMetatable = "zoReflectionClass";
constexpr const char* kNamespaceMetatable = "zoReflectionNamespace";
constexpr const char* kDataMetatable = "zoReflectionData";
constexpr const char* kFunctionMetatable = "zoReflectionFunction";

} // namespace zoLC::registry
