// The buffer of tagged items on which every value crosses between scripts and native code. It is
// filled by a Writer and read by Readers, and keeps the functions and objects on it alive.
//
// Items hold raw addresses in native byte order: a stack never leaves the process.
#pragma once

#include "Keel/Reference.h"
#include "Reflection/Function.h"
#include "Reflection/Handle.h"

#include <cstdint>
#include <vector>

namespace zoRFL {

// The byte that opens an item, with the payload that follows it.
enum class StackType : std::uint8_t {
    Null = 0,
    Bool = 1,       // one byte
    Number = 2,     // a double
    String = 3,     // int32 length, the bytes
    Object = 4,     // the object's address, its type policy's address
    Function = 5,   // the function's address
    Array = 6,      // int32 count, the items
    Dictionary = 7, // int32 count of pairs, then key and value in turn
};

class Stack {
public:
    struct References {
        std::vector<hy::Reference<Function>> functions;
        std::vector<hy::Reference<Handle>> handles;
    };

    explicit Stack(Database* database);
    Stack(const Stack&) = delete;
    Stack& operator=(const Stack&) = delete;
    ~Stack();

    Database* database() const { return m_database; }

    // An array or a dictionary counts once, whatever it holds.
    int numArgs() const { return m_numArgs; }

    // Empties the stack. Whoever keeps the result keeps what was on the stack alive.
    References clear();

    // Appends all items of the other stack.
    void push(const Stack& other);

    // Replaces the content by a copy of the one item at a byte position of the other stack.
    void pushItem(const Stack& other, int position);

    void addFunction(hy::Reference<Function> function);
    void addObject(Object object);

private:
    friend class Reader;
    friend class Writer;

    Database* const m_database;
    std::vector<std::uint8_t> m_bytes;
    int m_numArgs = 0;
    References m_references;
};

} // namespace zoRFL

ZO_REFLECT_CLASS(zoRFL::Stack, Deletable);
