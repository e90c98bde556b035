// Encodes an image that arrives row by row, the bottom row first, as an 8-bit grey PNG.
// It is made for layer images: time and memory follow the number of runs of equal pixels.
#pragma once

#include "Keel/Error.h"
#include "Keel/OS/IOStream.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace hyImage {

// The writer takes one channel of eight bits, in one tile of the image's size, without alpha.
struct SourceImgInfo {
    int width;
    int height;
    int channels;
    int bitsPerChannel;
    int tileWidth;
    int tileHeight;
    bool hasAlpha;
};

class ScanLineWriter {
public:
    ScanLineWriter(hyOS::IOStream& stream, const SourceImgInfo& info);

    // Takes `width` bytes. Fails for an unsupported format and for a row too many.
    hyUtil::Error write(const uint8_t* row);

    // Writes the file to the stream. Fails when rows are missing or the stream does.
    hyUtil::Error finish();

private:
    struct Run {
        uint32_t length;
        uint8_t value;
    };

    int rowCount() const { return int(m_rowStarts.size()) - 1; }
    void deflateRows(std::vector<uint8_t>& out) const;

    hyOS::IOStream& m_stream;
    SourceImgInfo m_info;
    // A PNG begins with the row that arrives last, so all rows are kept until the end.
    std::vector<Run> m_runs;
    std::vector<size_t> m_rowStarts{0}; // into m_runs, with the end of the last row
};

} // namespace hyImage
