// A script value held by native code, such as a registry function. Copies share the one item.
//
//     const zoRFL::Value symbol = unitSymbol("mm");    // calls the function that it holds
//     if (symbol)
//         label = symbol.as<std::string>();
#pragma once

#include "Reflection/Callback.h"
#include "Reflection/Conversions/Callables.h"
#include "Reflection/Conversions/Standard.h"

#include <memory>

namespace zoRFL {

class Value {
public:
    Value() = default;

    // Takes ownership of the stack, whose first item is the value.
    Value(Database* database, Stack* stack) : m_database(database), m_stack(stack) {}
    Value(Database* database, std::shared_ptr<Stack> stack)
        : m_database(database), m_stack(std::move(stack))
    {}

    // The value of anything that has a `write` overload.
    template <class T>
    static Value of(Database* database, T&& native)
    {
        auto stack = std::make_shared<Stack>(database);
        Writer writer(*stack);
        write(writer, std::forward<T>(native));
        return {database, std::move(stack)};
    }

    Database* database() const { return m_database; }

    // Never null: a value without a stack gets one that holds a null item.
    const std::shared_ptr<Stack>& stack() const;

    bool isNull() const;

    // False for null, false and a null object. Every number is true, 0 too.
    operator bool() const;

    // These throw the reader's type error for a value of another kind.
    hy::Reference<Function> getFunction() const;

    template <class T>
    T as() const
    {
        T native{};
        Reader reader(*stack());
        read(reader, native);
        return native;
    }

    template <class T, class = decltype(read(std::declval<Reader&>(), std::declval<T&>()))>
    operator T() const
    {
        return as<T>();
    }

    // Calls the held function. The result is null unless it left exactly one item; its errors go to
    // the database's error handler. Only a value that is no function throws.
    template <class... Args>
    Value operator()(Args&&... args) const
    {
        return resultOf(Callback(getFunction())(std::forward<Args>(args)...));
    }

private:
    static Value resultOf(std::unique_ptr<Stack> results);

    Database* m_database = nullptr;
    mutable std::shared_ptr<Stack> m_stack;
};

void write(Writer& writer, const Value& value);
void read(Reader& reader, Value& value);

} // namespace zoRFL

ZO_REFLECT_VALUE(zoRFL::Value, "value");
