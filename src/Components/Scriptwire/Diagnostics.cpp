#include "Scriptwire/Diagnostics.h"

#include "Keel/String.h"

#include <lua.hpp>

namespace zoLC {

namespace {

// Lua finds a level by counting from the top, so tracing a runaway recursion would take minutes.
constexpr int kMaxTraceLevels = 1000;

} // namespace

std::string getStackTrace(lua_State* state)
{
    std::string trace;
    lua_Debug frame;
    for (int level = 1; level <= kMaxTraceLevels && lua_getstack(state, level, &frame); ++level) {
        lua_getinfo(state, "nSl", &frame);
        const std::string name = frame.name ? std::string(frame.name) + "()" : "<anonymous>";
        trace += hyString::format("  %s:%d: in function %s\n", frame.short_src, frame.currentline,
                                  name.c_str());
    }
    return trace;
}

hyOS::DebugChannel& debugChannel()
{
    static hyOS::DebugChannel channel;
    return channel;
}

} // namespace zoLC
