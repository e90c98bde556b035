#include "Keel/Hash.h"

#include <algorithm>
#include <cstring>

namespace hy {

Hasher& Hasher::addBytes(const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t done = 0; done < size;) {
        const std::size_t piece = std::min(size - done, sizeof m_buffer - m_bufferSize);
        // Byte by byte into place, so the hash does not depend on the processor's byte order.
        for (std::size_t i = 0; i < piece; ++i)
            m_buffer |= std::uint64_t(bytes[done + i]) << (8 * (m_bufferSize + i));
        m_bufferSize += piece;
        done += piece;
        if (m_bufferSize == sizeof m_buffer)
            flushBuffer();
    }
    return *this;
}

Hasher& Hasher::flushBuffer()
{
    if (m_bufferSize == 0)
        return *this;
    // The count of bytes tells a short word from a full one that ends in zeros.
    add(m_buffer).add(m_bufferSize);
    m_buffer = 0;
    m_bufferSize = 0;
    return *this;
}

std::uint64_t hashfunction(const void* data, std::size_t length)
{
    Hasher hasher;
    hasher.add(length);
    const auto* bytes = static_cast<const char*>(data);
    for (std::size_t at = 0; at < length; at += sizeof(std::uint64_t)) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes + at, std::min(sizeof word, length - at));
        hasher.add(word);
    }
    return hasher.getHash();
}

} // namespace hy
