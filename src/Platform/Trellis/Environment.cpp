/*
 * Answers with fixed product and display figures, and looks up environment variables by code.
 */
#include "Trellis/Environment.h"

#include <cstdlib>

namespace zoSupport {

namespace {

constexpr double kMovingGestureThreshold = 5; // pixels
constexpr double kHitTestRadius = 5;          // pixels
constexpr double kDisplayDPI = 96;

} // namespace

std::string getProductName()
{
    return "Layerdesk";
}

int getVersionMajor()
{
    return LAYERDESK_VERSION_MAJOR;
}

int getVersionMinor()
{
    return LAYERDESK_VERSION_MINOR;
}

int getVersionRevision()
{
    return LAYERDESK_VERSION_REVISION;
}

double getDisplayDPI()
{
    return kDisplayDPI;
}

double getMovingGestureThreshold()
{
    return kMovingGestureThreshold;
}

double getHitTestRadius()
{
    return kHitTestRadius;
}

// The text belongs to the environment: do not free it, and copy it if the variable may change.
const char* env(EnvCode code)
{
    // Having no default lets a compiler warn about a code left out; a value outside the
    // enumeration ends at null.
    switch (code) {
    case EnvCode::LuaInit:
        return std::getenv("ZO_LUA_INIT");
    case EnvCode::LuaPath:
        return std::getenv("ZO_LUA_PATH");
    case EnvCode::I18nCodes:
        return std::getenv("ZO_I18N_CODES");
    case EnvCode::DebugCodes:
        return std::getenv("ZO_DEBUG_CODES");
    }
    return nullptr;
}

} // namespace zoSupport
