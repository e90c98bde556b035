// A Lua value that native code can call. Made by `ReflectionData::createCallback`.
//
// A call leaves exactly one result; a Lua error becomes a `zoRFL::Exception` with the error's text.
#pragma once

#include "Reflection/Function.h"
#include "Reflection/SignalConnection.h"

struct lua_State;

namespace zoLC {

class ReflectionData;

class LuaFunction final : public zoRFL::Function {
public:
    LuaFunction(zoRFL::Database* database, lua_State* state);
    ~LuaFunction() override;

    std::vector<std::string> getSignature() const override { return {}; }

    // A slot and its connection hold each other, until the signal dies or the state is closed.
    void setSignalConnection(hy::Reference<zoRFL::SignalConnection> connection);

    // The state is being closed. Calls fail from now on.
    void clearDataPtr() { m_data = nullptr; }

private:
    void onCall(zoRFL::Stack& stack) override;

    ReflectionData* m_data;
    hy::Reference<zoRFL::SignalConnection> m_connection;
};

} // namespace zoLC
