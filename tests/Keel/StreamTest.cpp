/*
 * Checks the zlib compressor by itself and then the buffered streams that can add checksums and
 * compression to what they carry. The streams write to and read from a MemoryIOStream, so a test
 * can inspect, cut or alter the exact bytes between the two ends. The reader isn't told of a
 * change of coding by the data: it has to make the same changes at the same places as the writer.
 */
#include "Keel/IO/BufferedStream.h"
#include "Keel/IO/ZLibCompressor.h"
#include "Keel/OS/File.h"
#include "Keel/OS/MemoryIOStream.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Compressible, but not to nothing.
std::string sampleText(size_t size)
{
    // The fixed seed gives the same text on each run. Four equally likely letters carry 2 bits per
    // byte, so packing to under half the size is within reach.
    std::mt19937 random(1);
    std::string text(size, '\0');
    for (char& letter : text)
        letter = static_cast<char>('a' + random() % 4);
    return text;
}

std::string drain(hyCMP::Compressor& compressor, std::string_view input)
{
    compressor.input(compressor.getBuffers().createBuffer(input.data(), input.size()));
    std::string output;
    // A null buffer means that there is no more output for the input so far, not that the stream
    // is complete.
    while (const auto buffer = compressor.output())
        output.append(buffer->begin(), buffer->end());
    return output;
}

void setCoding(ioBufferedStream& stream, int bits)
{
    // Bit 0 asks for checksums and bit 1 for compression, so 3 is both and 0 is plain.
    stream.checksum(bits & 1);
    stream.compress(bits & 2);
}

} // namespace

TEST(ZLibCompressor, RoundTripsInPieces)
{
    for (const std::string& text : {std::string(), sampleText(600'000)}) {
        hyCMP::ZLibCompressor zlib;
        zlib.startCompression();
        std::string packed = drain(zlib, text.substr(0, text.size() / 3));
        // This comes before the last input is handed over; the drain that follows then yields
        // everything up to the end of the stream.
        zlib.finish();
        packed += drain(zlib, text.substr(text.size() / 3));
        EXPECT_TRUE(zlib.isComplete());
        // The 10 is for the empty text, which still packs to a few bytes of header and trailer.
        EXPECT_LT(packed.size(), text.size() / 2 + 10);

        zlib.startUncompression();
        // The byte held back belongs to the checksum at the end, so the stream can't count as
        // complete without it.
        std::string unpacked = drain(zlib, packed.substr(0, packed.size() - 1));
        EXPECT_FALSE(zlib.isComplete());
        unpacked += drain(zlib, packed.substr(packed.size() - 1));
        EXPECT_TRUE(zlib.isComplete());
        EXPECT_TRUE(unpacked == text);
    }
}

TEST(ZLibCompressor, ReadsTheStandardFormatAndNoticesDamage)
{
    std::string abc("\x78\x9c\x4b\x4c\x4a\x06\x00\x02\x4d\x01\x27", 11);
    hyCMP::ZLibCompressor zlib;
    zlib.startUncompression();
    EXPECT_EQ(drain(zlib, abc), "abc");
    EXPECT_TRUE(zlib.isComplete());

    abc.back() ^= 1;
    zlib.startUncompression();
    drain(zlib, abc);
    EXPECT_FALSE(zlib.isComplete());
}

TEST(BufferedStream, ReadsBackAcrossEveryChangeOfCoding)
{
    const int codings[] = {0, 3, 0, 1, 2, 1, 3, 2, 0};
    for (const std::string& text : {sampleText(5), sampleText(600'000)}) {
        hyOS::MemoryIOStream memory;
        ioBufferedStreamOutput output(memory);
        for (int coding : codings) {
            setCoding(output, coding);
            output.writeData(text.data(), text.size());
        }
        output.flush();
        // The first coding is 0, so the text must lie in memory unchanged.
        EXPECT_EQ(memory.bytes().substr(0, 5), text.substr(0, 5));

        ioBufferedStreamInput input(memory);
        for (int coding : codings) {
            setCoding(input, coding);
            EXPECT_TRUE(input.readBytes(text.size()) == text) << coding;
        }
        EXPECT_FALSE(input.error());
        EXPECT_EQ(input.readBytes(SIZE_MAX), "");
        EXPECT_TRUE(input.error());
    }
}

TEST(BufferedStream, RefusesEveryCutAndEveryChangedByte)
{
    const std::string text = sampleText(200);
    for (int coding : {1, 3}) {
        hyOS::MemoryIOStream memory;
        ioBufferedStreamOutput output(memory);
        setCoding(output, coding);
        // With two flushed frames, one of the cuts falls exactly between them. It must be refused
        // as well, because the reader asks for 2 * 200 bytes.
        for (int frame = 0; frame < 2; ++frame) {
            output.writeData(text.data(), text.size());
            output.flush();
        }
        const auto isAccepted = [&](const std::string& bytes) {
            hyOS::MemoryIOStream source(bytes);
            ioBufferedStreamInput input(source);
            setCoding(input, coding);
            input.readBytes(2 * text.size());
            return !input.error();
        };

        EXPECT_TRUE(isAccepted(memory.bytes()));
        for (size_t i = 0; i < memory.totalSize(); ++i) {
            std::string changed = memory.bytes();
            changed[i] ^= 1 << (i % 8);
            EXPECT_FALSE(isAccepted(changed)) << i;
            EXPECT_FALSE(isAccepted(memory.bytes().substr(0, i))) << i;
        }
    }
}

TEST(BufferedStream, KeepsTheFailureOfItsSink)
{
    hyOS::File neverOpened("closed");
    ioBufferedStreamOutput output(neverOpened);
    output.writeChar('x');
    // The character may sit in the buffer until now, so the error is looked at only after the
    // flush.
    output.flush();
    EXPECT_TRUE(output.error());
}
