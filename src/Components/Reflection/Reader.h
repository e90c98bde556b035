// Walks a stack item by item. A read of the wrong kind, or past the last item, throws an Exception
// and leaves the position where it was. The `read` overloads of Conversions/ build on it.
#pragma once

#include "Reflection/Exception.h"
#include "Reflection/Stack.h"

#include <functional>
#include <limits>
#include <memory>
#include <string>

namespace zoRFL {

class Reader {
public:
    // The position is a byte offset at which an item begins.
    explicit Reader(const Stack& stack, int position = 0);

    Database* database() const { return m_stack.database(); }
    const std::vector<std::uint8_t>& s() const { return m_stack.m_bytes; }

    StackType getType() const;
    bool isNull() const { return is(StackType::Null); }
    bool isBool() const { return is(StackType::Bool); }
    bool isNumber() const { return is(StackType::Number); }
    bool isString() const { return is(StackType::String); }
    bool isObject() const { return is(StackType::Object); }
    bool isFunction() const { return is(StackType::Function); }
    bool isArray() const { return is(StackType::Array); }
    bool isDictionary() const { return is(StackType::Dictionary); }

    void readNull();
    bool readBool();
    double readDouble();
    float readFloat() { return static_cast<float>(readDouble()); }
    int readInt() { return readInteger<int>(); }
    std::string readString();
    std::string readStdString() { return readString(); }
    Object readObject();
    Object readObjectOrNull();
    hy::Reference<Function> readFunction();
    hy::Reference<Function> readFunctionOrNull();

    // Truncates toward zero and saturates; NaN gives 0.
    template <class Integer>
    Integer readInteger();

    // An object of the declared class T or of a registered subclass; any other is a type error.
    template <class T>
    T* readPointer()
    {
        return static_cast<T*>(readAddress(*impl::TypedTypeUtil<impl::Bare<T>>::instance(), true));
    }

    // The same, but null is a type error too.
    template <class T>
    T& readReference()
    {
        return *static_cast<T*>(
            readAddress(*impl::TypedTypeUtil<impl::Bare<T>>::instance(), false));
    }

    // These give the count of items or pairs, which are then read one by one.
    int startArray();
    int startDictionary();

    // A container has no end mark; these close it for the reader of the code.
    void endArray() {}
    void endDictionary() {}

    // Opens an array that must have exactly this many items.
    void startArrayOf(int count);

    // A new stack with a deep copy of the next item.
    std::unique_ptr<Stack> readItem();

    static void validateType(const char* name, bool ok);

private:
    bool is(StackType type) const;
    void enter(StackType type, const char* name, std::size_t payloadSize);
    void* readAddress(const impl::TypeUtil& type, bool allowNull);

    template <class T>
    T take();

    const Stack& m_stack;
    std::size_t m_position;
};

// Reads a dictionary of exactly this many pairs. `readValue` is given each key and reads its value
// from the same reader, or returns false for a key that it does not know.
void readDictionary(Reader& reader, const std::string& parameterName, int pairs,
                    const std::function<bool(const std::string&)>& readValue);

template <class Integer>
Integer Reader::readInteger()
{
    using Limits = std::numeric_limits<Integer>;
    const double value = readDouble();
    if (value >= static_cast<double>(Limits::max()))
        return Limits::max();
    if (value > static_cast<double>(Limits::min()))
        return static_cast<Integer>(value);
    return value < 0 ? Limits::min() : Integer{0};
}

} // namespace zoRFL
