// A script function that native code keeps and calls later. Its errors go to the database's error
// handler and never reach the native caller.
#pragma once

#include "Reflection/Exception.h"
#include "Reflection/Writer.h"

#include <memory>

namespace zoRFL {

namespace impl {

// Writes each argument with its `write` overload.
template <class... Args>
void writeArgs([[maybe_unused]] Writer& writer, Args&&... args)
{
    (write(writer, std::forward<Args>(args)), ...);
}

} // namespace impl

class Callback {
public:
    explicit Callback(hy::Reference<Function> function) : m_function(std::move(function)) {}

    Database* database() const { return m_function->database(); }
    void callHandler(const Exception& exception) const;

    // Gives the stack with the results, or null after an error or without a function.
    template <class... Args>
    std::unique_ptr<Stack> operator()(Args&&... args) const
    {
        return call([&](Writer& writer) { impl::writeArgs(writer, std::forward<Args>(args)...); });
    }

    // The same, for a caller that writes the arguments itself.
    template <class WriteArguments>
    std::unique_ptr<Stack> call(WriteArguments writeArguments) const
    {
        return call(&writeArguments, [](void* context, Writer& writer) {
            (*static_cast<WriteArguments*>(context))(writer);
        });
    }

private:
    std::unique_ptr<Stack> call(void* context, void (*writeArguments)(void*, Writer&)) const;

    hy::Reference<Function> m_function;
};

} // namespace zoRFL
