// Writes a zlib stream for data that is given as runs of equal bytes.
//
// A layer image is millions of pixels in a few thousand runs. A general compressor looks at every
// byte, which would be most of the time of a resin job; this one works per run, checksum included.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace hyImage {

class RunDeflater {
public:
    // The stream is appended to `out`.
    explicit RunDeflater(std::vector<uint8_t>& out);

    void addRun(uint8_t value, uint32_t length);
    void finish();

private:
    void writeCodeTables();
    void flushRun();
    void addToChecksum(uint8_t value, uint64_t length);
    void writeSymbol(int symbol);
    void writeRepeat(int length);
    void writeBits(uint32_t bits, int count);

    std::vector<uint8_t>& m_out;
    uint64_t m_bits = 0; // not yet a whole byte; the lowest bit is the oldest
    int m_bitCount = 0;
    uint8_t m_runValue = 0; // the run that may still grow
    uint64_t m_runLength = 0;
    uint64_t m_adlerLow = 1;
    uint64_t m_adlerHigh = 0;
};

} // namespace hyImage
