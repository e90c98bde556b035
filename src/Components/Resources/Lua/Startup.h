// Where the application's Lua state finds its modules, and which scripts run at start-up. All of
// these need the published Loader, and leave the Lua stack as they found it.
#pragma once

#include "Resources/Catalog/Catalog.h"

struct lua_State;

namespace zoRES {

// Replaces package.path by the folder in ZO_LUA_PATH, if any, and the resources' Lua folder.
void initializeLua(lua_State* state);

// Lets require("Catalog/a/b") load the entry "Lua/a/b.lua" of that catalog. What such a module
// returns is dropped; if it fails, `require` returns a text that says so and raises nothing.
void installCatalogSearcher(lua_State* state);

// Requires every file of Lua/Init, in the order of their names, then runs the file in ZO_LUA_INIT.
// A script that fails is reported, and the others still run.
void callInitFiles(lua_State* state);

// False, after printing why, when the entry does not compile or raises an error.
bool runCatalogEntry(lua_State* state, hy::Reference<Catalog> catalog,
                     hy::Reference<CatalogEntry> entry);

} // namespace zoRES
