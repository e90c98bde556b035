// Appends items to a stack. The `write` overloads of Conversions/ build on it.
#pragma once

#include "Reflection/Stack.h"

#include <string>
#include <string_view>

namespace zoRFL {

class Reader;

class Writer {
public:
    // Clears the stack.
    explicit Writer(Stack& stack);

    Database* database() const { return m_stack.database(); }
    const std::vector<std::uint8_t>& s() const { return m_stack.m_bytes; }

    void writeType(StackType type);
    void writeNull();
    void writeBool(bool value);
    void writeNumber(double value);
    void writeString(std::string_view text);
    void writeStdString(const std::string& text) { writeString(text); }
    void writeObject(const Object& object);
    void writeFunction(hy::Reference<Function> function);

    // Exactly the announced number of items, or of key and value pairs, must follow.
    void startArray(int count);
    void startDictionary(int pairs);
    void endArray() { --m_depth; }
    void endDictionary() { --m_depth; }

    // Deep copies: of the source's first item, and of the reader's next one.
    void writeItem(const Stack& source);
    void copyItem(Reader& reader);

private:
    void append(const void* data, std::size_t size);
    void startContainer(StackType type, std::int32_t count);

    Stack& m_stack;
    int m_depth = 0; // open arrays and dictionaries
};

} // namespace zoRFL
