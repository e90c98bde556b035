#include "Reflection/Callback.h"

#include "Reflection/Database.h"

namespace zoRFL {

void Callback::callHandler(const Exception& exception) const
{
    database()->callErrorHandler(exception);
}

std::unique_ptr<Stack> Callback::call(void* context, void (*writeArguments)(void*, Writer&)) const
{
    if (!m_function)
        return nullptr;

    // A copy, because the script may destroy the callback that is calling it.
    const Callback self = *this;
    try {
        auto stack = std::make_unique<Stack>(self.database());
        Writer writer(*stack);
        writeArguments(context, writer);
        self.m_function->call(*stack);
        return stack;
    } catch (const Exception& exception) {
        self.callHandler(exception);
        return nullptr;
    }
}

} // namespace zoRFL
