// Buffered byte streams over a file or memory, which can turn on checksums and compression at any
// point. The reader must make the same switches at the same points as the writer did.
//
// With neither on, the bytes are stored as they are. With either, they are cut into frames:
//
//     4 bytes   the stored size, little-endian
//     ...       up to 256 KiB of the stream, as one zlib stream when compressing
//     4 bytes   when checksumming: the CRC-32 of the sizes and stored bytes of all frames so far
//
// A frame is verified whole before any of its bytes is handed out.
#pragma once

#include "Keel/OS/IOStream.h"

#include <cstdint>
#include <string>
#include <string_view>

// The first failure sticks: later writes are dropped and later reads give zeros.
class ioBufferedStream {
public:
    ioBufferedStream(const ioBufferedStream&) = delete;
    ioBufferedStream& operator=(const ioBufferedStream&) = delete;
    virtual ~ioBufferedStream() = default;

    void checksum(bool on);
    void compress(bool on);

    const hyUtil::Error& error() const { return m_error; }

protected:
    explicit ioBufferedStream(hyOS::IOStream& stream) : m_stream(stream) {}

    // The coding is about to change.
    virtual void endFrame() = 0;

    bool isFramed() const { return m_checksummed || m_compressed; }
    void addToChecksum(const void* data, size_t size);

    hyOS::IOStream& m_stream;
    hyUtil::Error m_error;
    bool m_checksummed = false;
    bool m_compressed = false;
    uint32_t m_checksum = 0;
};

class ioBufferedStreamOutput : public ioBufferedStream {
public:
    // `stream` must outlive this one.
    explicit ioBufferedStreamOutput(hyOS::IOStream& stream) : ioBufferedStream(stream) {}

    void writeData(const void* data, size_t size);
    void writeChar(unsigned char byte) { writeData(&byte, 1); }

    // Hands everything to the underlying stream. The destructor does not, since it could not
    // report a failure.
    void flush();

private:
    void endFrame() override { flush(); }
    void writeFrame();
    void put(const void* data, size_t size);

    std::string m_pending;
};

class ioBufferedStreamInput : public ioBufferedStream {
public:
    // `stream` must outlive this one, which reads ahead in it.
    explicit ioBufferedStreamInput(hyOS::IOStream& stream) : ioBufferedStream(stream) {}

    // False unless all the bytes were there.
    bool readData(void* data, size_t size);
    unsigned char readChar();

    // For sizes that come from the stream itself: memory is taken only as the bytes arrive. Empty
    // after a failure.
    std::string readBytes(size_t size);

private:
    struct Window {
        std::string bytes;
        size_t position = 0;

        bool exhausted() const { return position == bytes.size(); }
    };

    void endFrame() override;
    bool take(Window& window, void (ioBufferedStreamInput::*refill)(), void* data, size_t size);
    bool takeStored(void* data, size_t size);
    void readAhead();
    void readFrame();
    void failDamaged();

    Window m_stored; // as in the underlying stream
    Window m_frame;  // decoded
};
