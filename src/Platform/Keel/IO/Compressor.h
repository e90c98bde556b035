// Compression of a stream of bytes that arrives, and leaves, a buffer at a time:
//
//     hyCMP::ZLibCompressor zlib;
//     zlib.startCompression();
//     zlib.input(zlib.getBuffers().createBuffer(data, size));
//     zlib.finish();
//     while (const auto buffer = zlib.output())
//         bytes.insert(bytes.end(), buffer->begin(), buffer->end());
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace hyUtil {

// A run of bytes that somebody else owns.
struct Buffer {
    const unsigned char* data = nullptr;
    size_t size = 0;

    const unsigned char* begin() const { return data; }
    const unsigned char* end() const { return data + size; }
};

} // namespace hyUtil

namespace hyCMP {

// Wraps a compressor's input, and owns the memory behind its output.
class BufferManager {
public:
    hyUtil::Buffer createBuffer(const void* data, size_t size) const
    {
        return {static_cast<const unsigned char*>(data), size};
    }

    std::vector<unsigned char>& outputBlock() { return m_outputBlock; }

private:
    static constexpr size_t kOutputBlockSize = 64 * 1024; // bytes

    std::vector<unsigned char> m_outputBlock = std::vector<unsigned char>(kOutputBlockSize);
};

class Compressor {
public:
    virtual ~Compressor() = default;

    // Each begins a new stream, and forgets the last one.
    virtual void startCompression() = 0;
    virtual void startUncompression() = 0;

    // The bytes are not copied: keep them until output() has run dry.
    virtual void input(hyUtil::Buffer buffer) = 0;

    // No more input will come. Only compression needs to be told.
    virtual void finish() = 0;

    // The next bytes, valid until the next call; none when the input is used up or is broken. The
    // work is done here, so a caller can give up on a stream that inflates beyond reason.
    virtual std::optional<hyUtil::Buffer> output() = 0;

    // True once output() has delivered the stream to its end; never for a broken or cut stream.
    virtual bool isComplete() const = 0;

    BufferManager& getBuffers() { return m_buffers; }

private:
    BufferManager m_buffers;
};

} // namespace hyCMP
