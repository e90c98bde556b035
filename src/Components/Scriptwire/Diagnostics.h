// Aids for finding faults in scripts and in the bridge.
#pragma once

#include "Keel/OS/DebugChannel.h"

#include <string>

struct lua_State;

namespace zoLC {

// A line for each level of the Lua call stack, from the caller of the running native function.
std::string getStackTrace(lua_State* state);

// Lives as long as the process.
hyOS::DebugChannel& debugChannel();

// The bridge keeps no record of past call stacks: there is never a last one.
inline void doUpdateLastStack(lua_State*) {}
inline const char* lastStack()
{
    return nullptr;
}

// States by how much an operation means to change the Lua stack. It checks nothing.
class StackChecker {
public:
    StackChecker(lua_State*, int expectedDelta) : m_expectedDelta(expectedDelta) {}

    void setExpectedDelta(int delta) { m_expectedDelta = delta; }
    int delta() const { return m_expectedDelta; }
    void validate() const {}

private:
    int m_expectedDelta;
};

} // namespace zoLC
