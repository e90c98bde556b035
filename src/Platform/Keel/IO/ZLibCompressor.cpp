/*
 * Queues input without touching it, and does the zlib work in output(), which feeds the pieces to
 * one z_stream until the block is full or zlib can get no further. A start call must come before
 * input(), since it clears the queue. m_mode tells which kind of zlib state is live and has to be
 * released.
 */
#include "Keel/IO/ZLibCompressor.h"

#include <algorithm>
#include <limits>

#define ZLIB_CONST
#include <zlib.h>

namespace hyCMP {

ZLibCompressor::ZLibCompressor() : m_stream(std::make_unique<z_stream>()) {}

ZLibCompressor::~ZLibCompressor()
{
    close();
}

void ZLibCompressor::startCompression()
{
    reset();
    if (deflateInit(m_stream.get(), Z_DEFAULT_COMPRESSION) == Z_OK)
        m_mode = Mode::Compressing;
}

void ZLibCompressor::startUncompression()
{
    reset();
    if (inflateInit(m_stream.get()) == Z_OK)
        m_mode = Mode::Uncompressing;
}

void ZLibCompressor::input(hyUtil::Buffer buffer)
{
    // zlib counts in 32 bits.
    constexpr size_t kMaxPiece = std::numeric_limits<uInt>::max();
    // An empty buffer adds no piece, and one of 5 GiB becomes two.
    for (size_t done = 0; done < buffer.size; done += kMaxPiece)
        m_pending.push_back({buffer.data + done, std::min(buffer.size - done, kMaxPiece)});
}

std::optional<hyUtil::Buffer> ZLibCompressor::output()
{
    std::vector<unsigned char>& block = getBuffers().outputBlock();
    m_stream->next_out = block.data();
    m_stream->avail_out = static_cast<uInt>(block.size());
    while (m_mode != Mode::Idle && m_stream->avail_out > 0) {
        feed();
        if (!step())
            break;
    }
    // Bytes made before zlib stopped are still handed out; the call after that returns none.
    const size_t produced = block.size() - m_stream->avail_out;
    if (produced == 0)
        return std::nullopt;
    return hyUtil::Buffer{block.data(), produced};
}

void ZLibCompressor::reset()
{
    // Must come before the stream is zeroed, which would lose the memory that zlib holds through
    // it.
    close();
    *m_stream = {};
    m_pending.clear();
    m_finishing = false;
    m_complete = false;
}

void ZLibCompressor::close()
{
    if (m_mode == Mode::Compressing)
        deflateEnd(m_stream.get());
    else if (m_mode == Mode::Uncompressing)
        inflateEnd(m_stream.get());
    m_mode = Mode::Idle;
}

void ZLibCompressor::feed()
{
    if (m_stream->avail_in > 0 || m_pending.empty())
        return;
    m_stream->next_in = m_pending.front().data;
    m_stream->avail_in = static_cast<uInt>(m_pending.front().size);
    m_pending.pop_front();
}

// False when zlib can get no further with what it has been given.
bool ZLibCompressor::step()
{
    // Finishing waits until the last piece has been fed, or the stream would end without the
    // pieces still queued.
    const int flush = m_finishing && m_pending.empty() ? Z_FINISH : Z_NO_FLUSH;
    const int result = m_mode == Mode::Compressing ? deflate(m_stream.get(), flush)
                                                   : inflate(m_stream.get(), Z_NO_FLUSH);
    m_complete = result == Z_STREAM_END;
    // Z_BUF_ERROR only means that no progress was possible, so the state is kept for more input.
    // The end of the stream and real errors release it, and as no step follows, m_complete keeps
    // its value.
    if (result != Z_OK && result != Z_BUF_ERROR)
        close();
    return result == Z_OK;
}

} // namespace hyCMP
