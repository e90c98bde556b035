#include "Reflection/Writer.h"

#include "Reflection/Reader.h"

#include <limits>

namespace zoRFL {

Writer::Writer(Stack& stack) : m_stack(stack)
{
    m_stack.clear();
}

void Writer::append(const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    m_stack.m_bytes.insert(m_stack.m_bytes.end(), bytes, bytes + size);
}

void Writer::writeType(StackType type)
{
    m_stack.m_bytes.push_back(static_cast<std::uint8_t>(type));
    if (m_depth == 0)
        ++m_stack.m_numArgs;
}

void Writer::writeNull()
{
    writeType(StackType::Null);
}

void Writer::writeBool(bool value)
{
    writeType(StackType::Bool);
    m_stack.m_bytes.push_back(value ? 1 : 0);
}

void Writer::writeNumber(double value)
{
    writeType(StackType::Number);
    append(&value, sizeof value);
}

void Writer::writeString(std::string_view text)
{
    if (text.size() > std::size_t{std::numeric_limits<std::int32_t>::max()})
        throw Exception("String is too long to be passed");

    const auto length = static_cast<std::int32_t>(text.size());
    writeType(StackType::String);
    append(&length, sizeof length);
    append(text.data(), text.size());
}

void Writer::writeObject(const Object& object)
{
    const void* const fields[] = {object.getAddress(), object.getTypeUtil()};
    writeType(StackType::Object);
    append(fields, sizeof fields);
    m_stack.addObject(object);
}

void Writer::writeFunction(hy::Reference<Function> function)
{
    const void* const address = function.get();
    writeType(StackType::Function);
    append(&address, sizeof address);
    m_stack.addFunction(std::move(function));
}

void Writer::startContainer(StackType type, std::int32_t count)
{
    writeType(type);
    append(&count, sizeof count);
    ++m_depth;
}

void Writer::startArray(int count)
{
    startContainer(StackType::Array, count);
}

void Writer::startDictionary(int pairs)
{
    startContainer(StackType::Dictionary, pairs);
}

void Writer::writeItem(const Stack& source)
{
    Reader reader(source);
    copyItem(reader);
}

void Writer::copyItem(Reader& reader)
{
    switch (reader.getType()) {
    case StackType::Null:
        reader.readNull();
        return writeNull();
    case StackType::Bool:
        return writeBool(reader.readBool());
    case StackType::Number:
        return writeNumber(reader.readDouble());
    case StackType::String:
        return writeString(reader.readString());
    case StackType::Object:
        return writeObject(reader.readObject());
    case StackType::Function:
        return writeFunction(reader.readFunction());
    case StackType::Array: {
        const int count = reader.startArray();
        startArray(count);
        for (int i = 0; i < count; ++i)
            copyItem(reader);
        reader.endArray();
        return endArray();
    }
    case StackType::Dictionary: {
        const int pairs = reader.startDictionary();
        startDictionary(pairs);
        for (int i = 0; i < pairs; ++i) {
            copyItem(reader);
            copyItem(reader);
        }
        reader.endDictionary();
        return endDictionary();
    }
    }
}

} // namespace zoRFL
