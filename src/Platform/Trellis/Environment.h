// What the libraries know of their surroundings: the product, the display, the environment.
#pragma once

#include <string>

namespace zoSupport {

std::string getProductName();
int getVersionMajor();
int getVersionMinor();
int getVersionRevision();

// The display's dots per inch: always 96, since no host tells of another.
double getDisplayDPI();

// How far a pointer may stray, in pixels, before a press counts as a drag.
double getMovingGestureThreshold();
// How near a pointer must be, in pixels, to hit something.
double getHitTestRadius();

enum class EnvCode {
    LuaInit = 12,    // ZO_LUA_INIT: a script to run after the start-up scripts.
    LuaPath = 13,    // ZO_LUA_PATH: a folder searched for Lua modules before the installed one.
    I18nCodes = 14,  // ZO_I18N_CODES: "1" shows the keys of texts in place of the texts.
    DebugCodes = 15, // ZO_DEBUG_CODES: the debug channels to turn on, separated by commas.
};

// Null when the variable is not set.
const char* env(EnvCode code);

} // namespace zoSupport
