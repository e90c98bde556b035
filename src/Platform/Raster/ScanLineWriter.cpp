/*
 * Turns rows of grey pixels into runs as they arrive and encodes a PNG from them at the end.
 * write() appends a row's runs to one shared list and notes where they stop; nothing reaches the
 * stream before finish(). That call feeds the runs to the deflater from the last row back to the
 * first, wraps the result in chunks in memory and sends it with a single stream write.
 */
#include "Raster/ScanLineWriter.h"

#include "Raster/RunDeflater.h"

#include <zlib.h>

#include <cstring>

namespace hyImage {
namespace {

constexpr uint8_t kNoFilter = 0;

hyUtil::Error failure(const char* message)
{
    return {hyUtil::Error::kFailure, message};
}

bool isSupported(const SourceImgInfo& info)
{
    return info.width > 0 && info.height > 0 && info.channels == 1 && info.bitsPerChannel == 8 &&
           info.tileWidth == info.width && info.tileHeight == info.height && !info.hasAlpha;
}

// Where the run that starts at `first` ends. Long runs are skipped in blocks of falling size.
const uint8_t* endOfRun(const uint8_t* first, const uint8_t* end)
{
    // The product repeats the byte in all eight places, so 0x2A gives 0x2A2A2A2A2A2A2A2A and one
    // XOR compares eight pixels.
    const uint64_t pattern = *first * uint64_t(0x0101010101010101);
    const auto skipBlocks = [&](const uint8_t* next, auto wordCount) {
        constexpr ptrdiff_t kBlockSize = wordCount * sizeof pattern;
        for (; end - next >= kBlockSize; next += kBlockSize) {
            uint64_t differences = 0;
#pragma GCC unroll 8
            for (ptrdiff_t offset = 0; offset < kBlockSize; offset += sizeof pattern) {
                uint64_t word;
                std::memcpy(&word, next + offset, sizeof word);
                differences |= word ^ pattern;
            }
            if (differences)
                break;
        }
        return next;
    };

    // A run of 100 bytes that ends with the row takes one block of 64, four words of 8 and four
    // single bytes.
    const uint8_t* next = skipBlocks(first, std::integral_constant<int, 8>());
    next = skipBlocks(next, std::integral_constant<int, 1>());
    while (next != end && *next == *first)
        ++next;
    return next;
}

void appendBigEndian(std::vector<uint8_t>& out, uint32_t value)
{
    for (int shift : {24, 16, 8, 0})
        out.push_back(uint8_t(value >> shift));
}

void appendChunk(std::vector<uint8_t>& file, const char* type, const std::vector<uint8_t>& data)
{
    appendBigEndian(file, uint32_t(data.size()));
    // An index, since the pushes below may move the vector's storage. The checksum covers the type
    // and the data but not the length.
    const size_t checkedFrom = file.size();
    for (const char* letter = type; *letter; ++letter)
        file.push_back(uint8_t(*letter));
    file.insert(file.end(), data.begin(), data.end());
    appendBigEndian(file, uint32_t(crc32_z(0, &file[checkedFrom], file.size() - checkedFrom)));
}

std::vector<uint8_t> imageHeader(const SourceImgInfo& info)
{
    std::vector<uint8_t> header;
    appendBigEndian(header, info.width);
    appendBigEndian(header, info.height);
    header.push_back(uint8_t(info.bitsPerChannel));
    header.resize(header.size() + 4); // grey, deflated, standard filters, not interlaced
    return header;
}

} // namespace

ScanLineWriter::ScanLineWriter(hyOS::IOStream& stream, const SourceImgInfo& info)
    : m_stream(stream), m_info(info)
{}

hyUtil::Error ScanLineWriter::write(const uint8_t* row)
{
    // Both checks come before any change, so a refused row leaves the runs as they were.
    if (!isSupported(m_info))
        return failure("Only 8-bit grey images can be written");
    if (rowCount() == m_info.height)
        return failure("The image has all its rows already");

    // No run crosses into the next row, since `end` bounds the search: 0 0 0 255 255 becomes {3,
    // 0} and {2, 255}.
    for (const uint8_t* end = row + m_info.width; row != end;) {
        const uint8_t* next = endOfRun(row, end);
        m_runs.push_back({uint32_t(next - row), *row});
        row = next;
    }
    m_rowStarts.push_back(m_runs.size());
    return {};
}

hyUtil::Error ScanLineWriter::finish()
{
    // A height of zero would match a count of zero, so the first test refuses an empty image.
    if (rowCount() == 0 || rowCount() != m_info.height)
        return failure("The image lacks rows");

    std::vector<uint8_t> pixels;
    deflateRows(pixels);
    std::vector<uint8_t> file{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    appendChunk(file, "IHDR", imageHeader(m_info));
    appendChunk(file, "IDAT", pixels);
    appendChunk(file, "IEND", {});
    return m_stream.write(file.data(), file.size(), nullptr);
}

void ScanLineWriter::deflateRows(std::vector<uint8_t>& out) const
{
    RunDeflater deflater(out);
    for (int row = rowCount() - 1; row >= 0; --row) {
        // PNG puts a byte that names the filter in front of each row.
        deflater.addRun(kNoFilter, 1);
        for (size_t run = m_rowStarts[row]; run < m_rowStarts[row + 1]; ++run)
            deflater.addRun(m_runs[run].value, m_runs[run].length);
    }
    deflater.finish();
}

} // namespace hyImage
