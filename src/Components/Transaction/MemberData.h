// The bytes of an object's recorded members. They never leave the process, so they may hold
// addresses; an address keeps nothing alive.
#pragma once

#include <cstddef>
#include <memory>

namespace zoTXN {

class Writer {
public:
    Writer();

    // Throws std::length_error if the length would no longer fit an int.
    void writeData(const void* data, size_t size);
    void writePtr(const void* pointer) { writeData(&pointer, sizeof pointer); }

    size_t capacity() const { return m_capacity; }

    // Nothing can be written afterwards.
    void stealBuffer(std::unique_ptr<char[]>& buffer, int& length);

private:
    void grow(size_t needed);

    size_t m_capacity;
    size_t m_length = 0;
    std::unique_ptr<char[]> m_buffer;
};

// Does not check for the end: the same members are read as were written.
class Reader {
public:
    explicit Reader(const char* data) : m_cursor(data) {}

    void readData(void* data, size_t size);
    void* readPtr();

private:
    const char* m_cursor;
};

// Selects the overload that makes a member release what it holds.
struct Clear {};

} // namespace zoTXN
