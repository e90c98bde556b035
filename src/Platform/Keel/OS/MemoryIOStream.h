// A stream in memory: writes append, and reads go on from where the last one ended.
#pragma once

#include "Keel/OS/IOStream.h"

namespace hyOS {

class MemoryIOStream : public IOStream {
public:
    MemoryIOStream() = default;
    explicit MemoryIOStream(std::string bytes) : m_bytes(std::move(bytes)) {}

    hyUtil::Error read(void* data, size_t size, size_t* count) override;
    hyUtil::Error write(const void* data, size_t size, size_t* count) override;

    // Everything that the stream holds, read or not. Its blocks lie back to back.
    const std::string& bytes() const { return m_bytes; }
    size_t totalSize() const { return m_bytes.size(); }

    // Replaces the contents; the next read starts at their beginning.
    void setBlocks(std::string bytes);

private:
    std::string m_bytes;
    size_t m_readPosition = 0;
};

} // namespace hyOS
