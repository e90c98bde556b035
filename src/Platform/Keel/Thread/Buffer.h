// Bytes that are handed from thread to thread without being copied.
#pragma once

#include "Keel/Reference.h"

#include <string>
#include <string_view>
#include <vector>

namespace hyThread {

class Buffer : public ReferenceCount {
public:
    Buffer() = default;
    explicit Buffer(std::string bytes) : m_bytes(std::move(bytes)) {}

    const char* data() const { return m_bytes.data(); }
    std::size_t size() const { return m_bytes.size(); }
    std::string_view view() const { return m_bytes; }

protected:
    std::string m_bytes;
};

// A buffer whose bytes can be replaced.
class StringBuffer : public Buffer {
public:
    explicit StringBuffer(std::string bytes) : Buffer(std::move(bytes)) {}

    void setData(std::string bytes) { m_bytes = std::move(bytes); }
};

hy::Reference<Buffer> createBufferCopy(std::size_t size, const void* data);
// One buffer with the bytes of all, in order.
hy::Reference<Buffer> mergeBuffers(const std::vector<hy::Reference<Buffer>>& buffers);

} // namespace hyThread
