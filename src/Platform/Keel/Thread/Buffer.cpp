/*
 * Builds buffers that own their bytes, either copied from raw memory or joined from other buffers.
 */
#include "Keel/Thread/Buffer.h"

namespace hyThread {

hy::Reference<Buffer> createBufferCopy(std::size_t size, const void* data)
{
    const auto* bytes = static_cast<const char*>(data);
    return hy::make<Buffer>(std::string(bytes, bytes + size));
}

hy::Reference<Buffer> mergeBuffers(const std::vector<hy::Reference<Buffer>>& buffers)
{
    // Summing the sizes first lets the string allocate once; an empty list gives an empty buffer.
    std::size_t size = 0;
    for (const auto& buffer : buffers)
        size += buffer->size();
    std::string bytes;
    bytes.reserve(size);
    for (const auto& buffer : buffers)
        bytes += buffer->view();
    return hy::make<Buffer>(std::move(bytes));
}

} // namespace hyThread
