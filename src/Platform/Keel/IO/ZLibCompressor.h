// The zlib format (RFC 1950).
#pragma once

#include "Keel/IO/Compressor.h"

#include <deque>
#include <memory>

struct z_stream_s;

namespace hyCMP {

class ZLibCompressor : public Compressor {
public:
    ZLibCompressor();
    // Defined out of line because the unique_ptr can delete its z_stream_s only where that type is
    // complete, and here it is just declared.
    ~ZLibCompressor() override;

    void startCompression() override;
    void startUncompression() override;
    void input(hyUtil::Buffer buffer) override;
    // Only records that no more input follows; completion is tracked apart from it, in m_complete.
    void finish() override { m_finishing = true; }
    std::optional<hyUtil::Buffer> output() override;
    bool isComplete() const override { return m_complete; }

private:
    enum class Mode { Idle, Compressing, Uncompressing };

    void reset();
    void close();
    void feed();
    bool step();

    std::unique_ptr<z_stream_s> m_stream;
    std::deque<hyUtil::Buffer> m_pending;
    Mode m_mode = Mode::Idle;
    bool m_finishing = false;
    bool m_complete = false;
};

} // namespace hyCMP
