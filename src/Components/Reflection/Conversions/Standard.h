// How numbers, texts, objects and containers cross the stack.
//
// A type crosses by value when it has a name (ZO_REFLECT_VALUE) and `write` and `read` overloads in
// namespace zoRFL, where the templates find them even when they are declared later.
#pragma once

#include "Keel/String.h"
#include "Reflection/Reader.h"
#include "Reflection/Writer.h"

#include <memory>
#include <utility>
#include <vector>

// Declares all three for a value type, at global scope.
#define ZO_REFLECT_CONVERSIONS(Type, name)                                                         \
    namespace zoRFL {                                                                              \
    void write(Writer& writer, const Type& value);                                                 \
    void read(Reader& reader, Type& value);                                                        \
    }                                                                                              \
    ZO_REFLECT_VALUE(Type, name)

namespace zoRFL {

// A template, so that no pointer or enumeration passes for a number or a bool unnoticed.
template <class T>
std::enable_if_t<std::is_arithmetic_v<T>> write(Writer& writer, T value)
{
    if constexpr (std::is_same_v<T, bool>)
        writer.writeBool(value);
    else
        writer.writeNumber(static_cast<double>(value));
}

template <class T>
std::enable_if_t<std::is_arithmetic_v<T>> read(Reader& reader, T& value)
{
    if constexpr (std::is_same_v<T, bool>)
        value = reader.readBool();
    else if constexpr (std::is_floating_point_v<T>)
        value = static_cast<T>(reader.readDouble());
    else if constexpr (sizeof(T) < sizeof(int))
        value = static_cast<T>(reader.readInt());
    else
        value = reader.readInteger<T>();
}

void write(Writer& writer, const char* text);
void write(Writer& writer, const std::string& text);
void write(Writer& writer, const hyString::IString& text);
void read(Reader& reader, std::string& text);
void read(Reader& reader, hyString::IString& text);

// Any object, whatever its class. A null item is refused.
void write(Writer& writer, const Object& object);
void read(Reader& reader, Object& object);

// Objects of declared classes cross by address. A null pointer is an object item too.
template <class T, class = impl::IfDeclared<T>>
void write(Writer& writer, T* object)
{
    writer.writeObject(Object(object));
}

template <class T, class = impl::IfDeclared<T>>
void write(Writer& writer, const T& object)
{
    write(writer, &object);
}

template <class T, class = impl::IfDeclared<T>>
void write(Writer& writer, const hy::Reference<T>& object)
{
    write(writer, object.get());
}

template <class T, class = impl::IfDeclared<T>>
void read(Reader& reader, T*& object)
{
    object = reader.readPointer<T>();
}

template <class T, class = impl::IfDeclared<T>>
void read(Reader& reader, hy::Reference<T>& object)
{
    object = hy::Reference<T>(reader.readPointer<T>());
}

// The class needs ZO_REFLECT_CLASS. Left to itself, the pointer could pass as a truth value.
void write(Writer& writer, const void* undeclared) = delete;

namespace impl {

void writeOwned(Writer& writer, const Object& object);

} // namespace impl

// Hands the object over: it is deleted when the script lets go of it.
template <class T, class = impl::IfDeclared<T>>
void write(Writer& writer, std::unique_ptr<T> object)
{
    static_assert(impl::Declaration<T>::kOwnership == impl::Ownership::Deletable);
    impl::writeOwned(writer, Object(object.release()));
}

template <class First, class Second>
void write(Writer& writer, const std::pair<First, Second>& pair)
{
    writer.startArray(2);
    write(writer, pair.first);
    write(writer, pair.second);
    writer.endArray();
}

// Moves the members on, so that objects that the pair owns can be handed over.
template <class First, class Second>
void write(Writer& writer, std::pair<First, Second>&& pair)
{
    writer.startArray(2);
    write(writer, std::move(pair.first));
    write(writer, std::move(pair.second));
    writer.endArray();
}

template <class Element>
void write(Writer& writer, const std::vector<Element>& elements)
{
    writer.startArray(static_cast<int>(elements.size()));
    for (const auto& element : elements)
        write(writer, element);
    writer.endArray();
}

template <class Element>
void write(Writer& writer, std::vector<Element>&& elements)
{
    writer.startArray(static_cast<int>(elements.size()));
    for (auto& element : elements)
        write(writer, std::move(element));
    writer.endArray();
}

namespace impl {

// Whether a value holds objects of declared classes in itself, which would cross by address and
// so point into the value.
template <class T>
constexpr bool kHoldsObjects = kIsDeclared<T>;

template <class Element>
constexpr bool kHoldsObjects<std::vector<Element>> = kHoldsObjects<Element>;

template <class First, class Second>
constexpr bool kHoldsObjects<std::pair<First, Second>> =
    kHoldsObjects<First> || kHoldsObjects<Second>;

// The value as a script may keep it after the native one has gone: its objects of declared
// classes become copies that the script owns.
template <class T>
auto scriptCopy(const T& value);
template <class Element>
auto scriptCopy(const std::vector<Element>& elements);
template <class First, class Second>
auto scriptCopy(const std::pair<First, Second>& pair);

template <class T>
auto scriptCopy(const T& value)
{
    if constexpr (kIsDeclared<T>)
        return std::make_unique<T>(value);
    else
        return value;
}

template <class Element>
auto scriptCopy(const std::vector<Element>& elements)
{
    std::vector<decltype(scriptCopy(std::declval<const Element&>()))> copies;
    copies.reserve(elements.size());
    for (const Element& element : elements)
        copies.push_back(scriptCopy(element));
    return copies;
}

template <class First, class Second>
auto scriptCopy(const std::pair<First, Second>& pair)
{
    return std::pair(scriptCopy(pair.first), scriptCopy(pair.second));
}

} // namespace impl

template <class Element>
void read(Reader& reader, std::vector<Element>& elements)
{
    elements.clear();
    for (int left = reader.startArray(); left > 0; --left) {
        Element element{};
        read(reader, element);
        elements.push_back(std::move(element));
    }
    reader.endArray();
}

template <class T>
struct TypeName<T*> : TypeName<std::remove_const_t<T>> {};

template <class T>
struct TypeName<hy::Reference<T>> : TypeName<std::remove_const_t<T>> {};

template <class T>
struct TypeName<std::unique_ptr<T>> : TypeName<T> {};

template <class First, class Second>
struct TypeName<std::pair<First, Second>> {
    static std::string get()
    {
        return "pair(" + typeName<First>() + ", " + typeName<Second>() + ")";
    }
};

template <class Element>
struct TypeName<std::vector<Element>> {
    static std::string get() { return "array(" + typeName<Element>() + ")"; }
};

} // namespace zoRFL

ZO_REFLECT_VALUE(const char*, "string");
ZO_REFLECT_VALUE(std::string, "string");
ZO_REFLECT_VALUE(hyString::IString, "string");
