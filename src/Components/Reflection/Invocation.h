// A prepared call: a function and the stack that holds its arguments. It owns neither.
#pragma once

#include "Reflection/Stack.h"

namespace zoRFL {

class Invocation {
public:
    Invocation(Function* function, Database* database, Stack* stack);

    void invoke();
    bool invoked() const { return m_invoked; }

    // These make the call and give its result, which is the null object if anything failed.
    operator Object();
    operator hy::Reference<Handle>();

private:
    Function* m_function;
    Database* m_database;
    Stack* m_stack;
    bool m_invoked = false;
};

} // namespace zoRFL
