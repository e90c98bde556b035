#include "Reflection/Reader.h"

#include "Keel/String.h"
#include "Reflection/Database.h"
#include "Reflection/Writer.h"

#include <cstring>

namespace zoRFL {

Reader::Reader(const Stack& stack, int position)
    : m_stack(stack), m_position(static_cast<std::size_t>(position))
{}

void Reader::validateType(const char* name, bool ok)
{
    if (!ok)
        throwTypeError(name);
}

bool Reader::is(StackType type) const
{
    return m_position < s().size() && s()[m_position] == static_cast<std::uint8_t>(type);
}

StackType Reader::getType() const
{
    validateType("value", m_position < s().size());
    return static_cast<StackType>(s()[m_position]);
}

// Moves past the tag, once the item is known to be of the kind and its payload to be there.
void Reader::enter(StackType type, const char* name, std::size_t payloadSize)
{
    validateType(name, is(type) && payloadSize < s().size() - m_position);
    ++m_position;
}

template <class T>
T Reader::take()
{
    T value;
    std::memcpy(&value, s().data() + m_position, sizeof value);
    m_position += sizeof value;
    return value;
}

void Reader::readNull()
{
    enter(StackType::Null, "null", 0);
}

bool Reader::readBool()
{
    enter(StackType::Bool, "bool", 1);
    return take<std::uint8_t>() != 0;
}

double Reader::readDouble()
{
    enter(StackType::Number, "number", sizeof(double));
    return take<double>();
}

std::string Reader::readString()
{
    enter(StackType::String, "string", sizeof(std::int32_t));
    const std::size_t length = take<std::uint32_t>();
    validateType("string", length <= s().size() - m_position);
    std::string text(reinterpret_cast<const char*>(s().data()) + m_position, length);
    m_position += length;
    return text;
}

Object Reader::readObject()
{
    enter(StackType::Object, "object", 2 * sizeof(void*));
    void* const address = take<void*>();
    return {address, take<impl::TypeUtil*>()};
}

Object Reader::readObjectOrNull()
{
    if (!isNull())
        return readObject();
    readNull();
    return {};
}

void* Reader::readAddress(const impl::TypeUtil& type, bool allowNull)
{
    Reader ahead = *this;
    const Object object = ahead.readObjectOrNull();
    void* const address = object.isNull() ? nullptr : database()->addressAs(object, type.getType());
    validateType("object", address || (allowNull && object.isNull()));
    m_position = ahead.m_position;
    return address;
}

hy::Reference<Function> Reader::readFunction()
{
    enter(StackType::Function, "function", sizeof(void*));
    return hy::Reference<Function>(take<Function*>());
}

hy::Reference<Function> Reader::readFunctionOrNull()
{
    if (!isNull())
        return readFunction();
    readNull();
    return {};
}

int Reader::startArray()
{
    enter(StackType::Array, "array", sizeof(std::int32_t));
    return take<std::int32_t>();
}

void Reader::startArrayOf(int count)
{
    validateType("array", Reader(*this).startArray() == count);
    startArray();
}

int Reader::startDictionary()
{
    enter(StackType::Dictionary, "dictionary", sizeof(std::int32_t));
    return take<std::int32_t>();
}

std::unique_ptr<Stack> Reader::readItem()
{
    auto item = std::make_unique<Stack>(database());
    Writer(*item).copyItem(*this);
    return item;
}

void readDictionary(Reader& reader, const std::string& parameterName, int pairs,
                    const std::function<bool(const std::string&)>& readValue)
{
    const char* const name = parameterName.c_str();
    if (!reader.isDictionary())
        throw Exception(hyString::format("Expected dictionary of '%s' parameter", name));

    const int found = reader.startDictionary();
    if (found != pairs) {
        throw Exception(hyString::format("Parameter '%s' expected a dictionary of size %d (got %d)",
                                         name, pairs, found));
    }
    for (int i = 0; i < pairs; ++i) {
        const std::string key = reader.readString();
        if (!readValue(key)) {
            throw Exception(hyString::format("Unexpected key '%s' in dictionary for parameter '%s'",
                                             key.c_str(), name));
        }
    }
    reader.endDictionary();
}

} // namespace zoRFL
