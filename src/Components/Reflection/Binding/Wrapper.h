// Turns a typed native callable into a Function that reads its arguments from a stack and writes
// its result back. All that does not depend on the types is in WrapperBase, compiled once.
#pragma once

#include "Reflection/Binding/Prototype.h"
#include "Reflection/Conversions/Standard.h"

#include <functional>
#include <initializer_list>
#include <utility>

namespace zoRFL {

template <class T, class Passed>
struct TypeName<impl::Self<T, Passed>> : TypeName<T> {};

namespace impl {

// One argument, read for a parameter of type P: here by the `read` overload of its type.
template <class P, bool isObject = kIsDeclared<P>>
struct Argument {
    explicit Argument(Reader& reader) { read(reader, value); }
    P&& get() { return static_cast<P&&>(value); }

    Bare<P> value{};
};

template <class P>
struct Argument<P, true> {
    explicit Argument(Reader& reader) : object(reader.readReference<Bare<P>>()) {}
    Bare<P>& get() { return object; }

    Bare<P>& object;
};

template <class T, class Passed>
struct Argument<Self<T, Passed>, false> {
    explicit Argument(Reader& reader) : object(reader.readReference<T>()) {}
    Passed get() { return passAs(Self<T, Passed>(), object); }

    T& object;
};

template <std::size_t index, class P>
struct NumberedArgument : Argument<P> {
    using Argument<P>::Argument;
};

// A tuple that is cheap to compile and reads its elements in order.
template <class Indices, class... P>
struct Arguments;

template <std::size_t... index, class... P>
struct Arguments<std::index_sequence<index...>, P...> : NumberedArgument<index, P>... {
    explicit Arguments([[maybe_unused]] Reader& reader) : NumberedArgument<index, P>(reader)... {}

    template <class Target>
    decltype(auto) passTo(Target& target)
    {
        return std::invoke(target, static_cast<NumberedArgument<index, P>&>(*this).get()...);
    }
};

class WrapperBase : public Function {
public:
    using TypeNamer = std::string (*)();

    WrapperBase(Database* database, bool refCounted, std::initializer_list<TypeNamer> signature);
    ~WrapperBase() override;

    std::vector<std::string> getSignature() const override;

protected:
    // Binds a writer for the result while the arguments, into which it may point, stay alive.
    class ResultWriter {
    public:
        explicit ResultWriter(Stack& stack);
        ~ResultWriter();

        Writer& get() { return m_writer; }

    private:
        Stack::References m_arguments;
        Writer m_writer;
    };

private:
    std::vector<TypeNamer> m_signature;
};

template <class Target, class Result, class... Parameters>
class Wrapper : public WrapperBase {
public:
    Wrapper(Database* database, Target target, bool refCounted = false)
        : WrapperBase(database, refCounted,
                      {&TypeName<Bare<Result>>::get, &TypeName<Bare<Parameters>>::get...}),
          m_target(std::move(target))
    {}

private:
    void onCall(Stack& stack) override
    {
        validateArity(stack, sizeof...(Parameters));
        Reader reader(stack);
        Arguments<std::index_sequence_for<Parameters...>, Parameters...> arguments(reader);

        if constexpr (std::is_pointer_v<Target>) {
            if (!m_target)
                throw std::bad_function_call();
        }

        if constexpr (std::is_void_v<Result>) {
            arguments.passTo(m_target);
            stack.clear();
        } else if constexpr (kIsDeclared<Result> && !std::is_reference_v<Result>) {
            // An object that is returned by value needs a home: the script owns a copy.
            auto result = std::make_unique<Bare<Result>>(arguments.passTo(m_target));
            write(ResultWriter(stack).get(), std::move(result));
        } else if constexpr (kHoldsObjects<Bare<Result>> && !std::is_reference_v<Result>) {
            // So do the objects of a vector or a pair that is returned by value.
            write(ResultWriter(stack).get(), scriptCopy(arguments.passTo(m_target)));
        } else {
            auto&& result = arguments.passTo(m_target);
            write(ResultWriter(stack).get(), std::forward<decltype(result)>(result));
        }
    }

    Target m_target;
};

// A native callable that is handed to scripts as a value. Its signature omits the result.
template <class Result, class... Parameters>
class FunctionN final
    : public Wrapper<std::function<Result(Parameters...)>, Result, Parameters...> {
public:
    FunctionN(Database* database, std::function<Result(Parameters...)> target)
        : FunctionN::Wrapper(database, std::move(target), true)
    {}

    std::vector<std::string> getSignature() const override { return {typeName<Parameters>()...}; }
};

template <class Target, class Result, class... Parameters>
Function* wrap(Database* database, Target target, Prototype<Result, Parameters...>)
{
    return new Wrapper<Target, Result, Parameters...>(database, std::move(target));
}

// The caller owns the results of these two, and hands them to a class or a namespace.
template <class Target>
Function* wrapFunction(Database* database, Target target)
{
    return wrap(database, std::move(target), PrototypeOf<Target>());
}

template <class T, class Target>
Function* wrapMethod(Database* database, Target target)
{
    return wrap(database, std::move(target), typename Method<T, Target>::Type());
}

} // namespace impl

} // namespace zoRFL
