/*
 * Packs members into one growing block and reads them back in the same order. Nothing marks where
 * a member starts, so both sides must agree on order and sizes.
 */
#include "Transaction/MemberData.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>

namespace zoTXN {
namespace {

constexpr size_t kInitialCapacity = 1024;                      // bytes
constexpr size_t kMaxLength = std::numeric_limits<int>::max(); // bytes

} // namespace

Writer::Writer() : m_capacity(kInitialCapacity), m_buffer(new char[kInitialCapacity]) {}

void Writer::writeData(const void* data, size_t size)
{
    // m_length never exceeds kMaxLength, so the subtraction cannot wrap, as m_length + size could.
    if (size > kMaxLength - m_length)
        throw std::length_error("An object is too large to be recorded for undo");
    if (m_length + size > m_capacity)
        grow(m_length + size);
    std::copy_n(static_cast<const char*>(data), size, m_buffer.get() + m_length);
    m_length += size;
}

void Writer::stealBuffer(std::unique_ptr<char[]>& buffer, int& length)
{
    buffer = std::move(m_buffer);
    // writeData() has kept the length within an int.
    length = static_cast<int>(m_length);
}

void Writer::grow(size_t needed)
{
    size_t capacity = m_capacity;
    // Doubling keeps repeated copying cheap: from 1024, a need of 3000 gives 4096.
    while (capacity < needed)
        capacity *= 2;
    // Not make_unique, which would touch every page to zero it.
    std::unique_ptr<char[]> buffer(new char[capacity]);
    std::copy_n(m_buffer.get(), m_length, buffer.get());
    m_buffer = std::move(buffer);
    m_capacity = capacity;
}

void Reader::readData(void* data, size_t size)
{
    std::copy_n(m_cursor, size, static_cast<char*>(data));
    m_cursor += size;
}

void* Reader::readPtr()
{
    void* pointer = nullptr;
    readData(&pointer, sizeof pointer);
    return pointer;
}

} // namespace zoTXN
