// How a `std::function` crosses the stack: a native one becomes a function that scripts can call,
// and a script function becomes one that native code can call.
#pragma once

#include "Reflection/Binding/Wrapper.h"
#include "Reflection/Callback.h"

#include <functional>

namespace zoRFL {

template <class Result, class... Parameters>
void write(Writer& writer, std::function<Result(Parameters...)> callable)
{
    writer.writeFunction(hy::Reference<Function>(
        new impl::FunctionN<Result, Parameters...>(writer.database(), std::move(callable))));
}

// A null item leaves the callable as it was.
template <class... Parameters>
void read(Reader& reader, std::function<void(Parameters...)>& callable)
{
    if (hy::Reference<Function> function = reader.readFunctionOrNull())
        callable = Callback(std::move(function));
}

template <class Signature>
struct TypeName<std::function<Signature>> {
    static std::string get() { return "function"; }
};

} // namespace zoRFL
