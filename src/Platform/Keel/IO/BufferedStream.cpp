/*
 * Output gathers bytes in m_pending and passes them on in pieces of at most kFrameSize, raw or
 * framed. Input runs the other way through two windows: take() refills m_frame with readFrame(),
 * which draws on m_stored, which readAhead() fills from the stream. Both directions share the
 * running m_checksum and the sticky m_error, which ends their loops. A change of coding goes
 * through endFrame(), so that no frame spans it.
 */
#include "Keel/IO/BufferedStream.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "sizes are stored as they lie in memory");

namespace {

constexpr size_t kFrameSize = 256 * 1024;    // bytes, before compression
constexpr size_t kReadAheadSize = 64 * 1024; // bytes

Bytef* zlibBytes(std::string& bytes)
{
    return reinterpret_cast<Bytef*>(bytes.data());
}

// Meshes make up most of a document, and the slower levels hardly shrink them further.
bool deflateFrame(std::string& frame)
{
    uLongf size = compressBound(frame.size());
    std::string deflated(size, '\0');
    if (compress2(zlibBytes(deflated), &size, zlibBytes(frame), frame.size(), Z_BEST_SPEED) != Z_OK)
        return false;
    frame.assign(deflated, 0, size);
    return true;
}

bool inflateFrame(std::string& frame)
{
    // The writer puts at most kFrameSize bytes into a frame, so this buffer holds any valid one;
    // data that would inflate further makes uncompress fail.
    uLongf size = kFrameSize;
    std::string inflated(size, '\0');
    if (uncompress(zlibBytes(inflated), &size, zlibBytes(frame), frame.size()) != Z_OK)
        return false;
    inflated.resize(size);
    frame.swap(inflated);
    return true;
}

} // namespace

void ioBufferedStream::checksum(bool on)
{
    // Runs before the flag changes, so the writer still stores its pending bytes the old way.
    // m_checksum is not reset by a switch, but runs on from its last value.
    if (on != m_checksummed)
        endFrame();
    m_checksummed = on;
}

void ioBufferedStream::compress(bool on)
{
    if (on != m_compressed)
        endFrame();
    m_compressed = on;
}

void ioBufferedStream::addToChecksum(const void* data, size_t size)
{
    m_checksum = static_cast<uint32_t>(crc32_z(m_checksum, static_cast<const Bytef*>(data), size));
}

void ioBufferedStreamOutput::writeData(const void* data, size_t size)
{
    // With 200 KiB pending, a write of 100 KiB adds 56 KiB, flushes the full frame and leaves 44
    // KiB pending.
    for (size_t done = 0; done < size && !m_error;) {
        const size_t piece = std::min(size - done, kFrameSize - m_pending.size());
        m_pending.append(static_cast<const char*>(data) + done, piece);
        done += piece;
        if (m_pending.size() == kFrameSize)
            flush();
    }
}

void ioBufferedStreamOutput::flush()
{
    if (m_pending.empty())
        return;
    if (isFramed())
        writeFrame();
    else
        put(m_pending.data(), m_pending.size());
    m_pending.clear();
}

void ioBufferedStreamOutput::writeFrame()
{
    // Replaces the pending bytes with their compressed form, so the size and the checksum below
    // are those of the stored bytes.
    if (m_compressed && !deflateFrame(m_pending)) {
        m_error = hyUtil::Error(hyUtil::Error::kFailure, "Cannot compress the data");
        return;
    }
    const auto size = static_cast<uint32_t>(m_pending.size());
    put(&size, sizeof size);
    put(m_pending.data(), size);
    if (m_checksummed) {
        addToChecksum(&size, sizeof size);
        addToChecksum(m_pending.data(), size);
        put(&m_checksum, sizeof m_checksum);
    }
}

void ioBufferedStreamOutput::put(const void* data, size_t size)
{
    if (!m_error)
        m_error = m_stream.write(data, size, nullptr);
}

bool ioBufferedStreamInput::readData(void* data, size_t size)
{
    const bool complete = isFramed() ? take(m_frame, &ioBufferedStreamInput::readFrame, data, size)
                                     : takeStored(data, size);
    // Clears the whole buffer, even bytes that did arrive, so that callers never see half a value.
    if (!complete && size > 0)
        std::memset(data, 0, size);
    return complete;
}

unsigned char ioBufferedStreamInput::readChar()
{
    unsigned char byte = 0;
    readData(&byte, 1);
    return byte;
}

std::string ioBufferedStreamInput::readBytes(size_t size)
{
    std::string bytes;
    // Growing by at most kFrameSize means that a false size costs little memory before the read
    // fails. A size of 600 KiB is read as 256, 256 and 88 KiB.
    while (bytes.size() < size) {
        const size_t done = bytes.size();
        bytes.resize(done + std::min(size - done, kFrameSize));
        if (!readData(bytes.data() + done, bytes.size() - done))
            return {};
    }
    return bytes;
}

// The writer ended a frame here, so bytes left over mean that the two disagree.
void ioBufferedStreamInput::endFrame()
{
    if (!m_frame.exhausted())
        failDamaged();
}

bool ioBufferedStreamInput::take(Window& window, void (ioBufferedStreamInput::*refill)(),
                                 void* data, size_t size)
{
    // A refill that fails sets m_error, which ends the loop. One that succeeds is looked at
    // afresh, since a request may span several refills.
    for (size_t done = 0; done < size && !m_error;) {
        if (window.exhausted()) {
            window.position = 0;
            (this->*refill)();
            continue;
        }
        const size_t piece =
            window.bytes.copy(static_cast<char*>(data) + done, size - done, window.position);
        window.position += piece;
        done += piece;
    }
    return !m_error;
}

bool ioBufferedStreamInput::takeStored(void* data, size_t size)
{
    return take(m_stored, &ioBufferedStreamInput::readAhead, data, size);
}

void ioBufferedStreamInput::readAhead()
{
    size_t count = 0;
    m_stored.bytes.resize(kReadAheadSize);
    m_error = m_stream.read(m_stored.bytes.data(), kReadAheadSize, &count);
    m_stored.bytes.resize(count);
    // The stream ended while more bytes were wanted. An error that the read itself gave is kept.
    if (count == 0)
        failDamaged();
}

void ioBufferedStreamInput::readFrame()
{
    uint32_t size = 0;
    // The largest size that the writer can store is compressBound(kFrameSize); anything above is
    // refused before memory is taken for it.
    if (!takeStored(&size, sizeof size) || size == 0 || size > compressBound(kFrameSize))
        return failDamaged();
    std::string& frame = m_frame.bytes;
    frame.resize(size);
    if (!takeStored(frame.data(), size))
        return;
    // Mirrors writeFrame(): the size goes in first, then the stored bytes, and the comparison
    // comes before inflating.
    if (m_checksummed) {
        addToChecksum(&size, sizeof size);
        addToChecksum(frame.data(), size);
        uint32_t expected = 0;
        if (!takeStored(&expected, sizeof expected) || expected != m_checksum)
            return failDamaged();
    }
    if (m_compressed && !inflateFrame(frame))
        failDamaged();
}

void ioBufferedStreamInput::failDamaged()
{
    if (!m_error)
        m_error = hyUtil::Error(hyUtil::Error::kFailure, "The data is damaged");
}
