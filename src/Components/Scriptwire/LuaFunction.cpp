/*
 * Calls a Lua value from native code. onCall() picks a state, opens an up-call frame on it, and
 * runs the conversions and the call under protect(), which turns a Lua error into an exception.
 */
#include "Scriptwire/LuaFunction.h"

#include "Scriptwire/LuaStack.h"
#include "Scriptwire/Marshalling.h"
#include "Scriptwire/ReflectionData.h"

namespace zoLC {

namespace {

// Ends the frame on every way out of a call, also when protect() throws.
class UpCallFrame {
public:
    UpCallFrame(ReflectionData& data, lua_State* state) : m_data(data), m_state(state)
    {
        m_data.startUpCallFrame(m_state);
    }
    UpCallFrame(const UpCallFrame&) = delete;
    UpCallFrame& operator=(const UpCallFrame&) = delete;
    ~UpCallFrame() { m_data.endUpCallFrame(m_state); }

private:
    ReflectionData& m_data;
    lua_State* m_state;
};

} // namespace

LuaFunction::LuaFunction(zoRFL::Database* database, lua_State* state)
    : Function(database, true), m_data(ReflectionData::find(state))
{}

LuaFunction::~LuaFunction()
{
    // Skipped after clearDataPtr(), when the state is being closed.
    if (m_data)
        m_data->removeCallback(m_data->getMainState(), this);
}

void LuaFunction::setSignalConnection(hy::Reference<zoRFL::SignalConnection> connection)
{
    // Swapped, so that the old connection goes last: it may take this function with it.
    m_connection.swap(connection);
}

void LuaFunction::onCall(zoRFL::Stack& stack)
{
    if (!m_data)
        throw zoRFL::Exception("The Lua state of the function is closed");

    lua_State* const state = m_data->stateForCallback(this);
    const UpCallFrame frame(*m_data, state);
    protect(state, 0, [&] {
        m_data->pushCallback(state, this);
        writeToLua(state, stack);
        lua_call(state, stack.numArgs(), 1);
        // The call has consumed the function and its arguments, so index 1 is the one result.
        readFromLua(state, stack, 1);
        // protect() would hand anything left here to the caller's stack.
        lua_pop(state, 1);
    });
}

} // namespace zoLC
