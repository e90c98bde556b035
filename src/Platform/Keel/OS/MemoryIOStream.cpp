/*
 * Reads and writes share one string but only reads move the position, so bytes appended after an
 * end of stream can still be read.
 */
#include "Keel/OS/MemoryIOStream.h"

namespace hyOS {

hyUtil::Error MemoryIOStream::read(void* data, size_t size, size_t* count)
{
    const size_t copied = m_bytes.copy(static_cast<char*>(data), size, m_readPosition);
    m_readPosition += copied;
    if (count)
        *count = copied;
    // Asking for zero bytes succeeds even at the end.
    return copied == 0 && size > 0 ? endOfStream() : hyUtil::Error();
}

hyUtil::Error MemoryIOStream::write(const void* data, size_t size, size_t* count)
{
    m_bytes.append(static_cast<const char*>(data), size);
    if (count)
        *count = size;
    return {};
}

void MemoryIOStream::setBlocks(std::string bytes)
{
    m_bytes = std::move(bytes);
    m_readPosition = 0;
}

} // namespace hyOS
