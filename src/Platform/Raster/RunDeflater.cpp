#include "Raster/RunDeflater.h"

#include <array>

// The format is that of RFC 1950 and RFC 1951. The stream is one block with a fixed code of our
// own, and a run is its first byte followed by copies from distance 1.

namespace hyImage {
namespace {

constexpr int kEndOfBlock = 256;
constexpr int kFirstLengthSymbol = 257;
constexpr int kLongestLengthSymbol = 285;
constexpr int kSymbolCount = 286;
constexpr int kMinRepeat = 3;
constexpr int kMaxRepeat = 258;
constexpr int kMaxCodeBits = 15;
constexpr uint64_t kAdlerModulus = 65521;

// Short codes go to what layer images are made of: long repeats, black and white.
constexpr int codeLength(int symbol)
{
    if (symbol == kLongestLengthSymbol)
        return 2;
    if (symbol == 0 || symbol == 255)
        return 3;
    if (symbol >= kLongestLengthSymbol - 4)
        return 6;
    if (symbol >= kFirstLengthSymbol)
        return 7;
    return symbol == kEndOfBlock ? 9 : 10;
}

constexpr bool isCodeComplete()
{
    int used = 0;
    for (int symbol = 0; symbol < kSymbolCount; ++symbol)
        used += 1 << (kMaxCodeBits - codeLength(symbol));
    return used == 1 << kMaxCodeBits;
}
static_assert(isCodeComplete(), "decoders reject a code with gaps or overlaps");

// Codes are sent highest bit first, everything else lowest bit first.
constexpr uint32_t reverseBits(uint32_t bits, int count)
{
    uint32_t reversed = 0;
    for (int i = 0; i < count; ++i)
        reversed |= (bits >> i & 1) << (count - 1 - i);
    return reversed;
}

struct Code {
    uint32_t bits = 0;
    int count = 0;
};

constexpr std::array<Code, kSymbolCount> makeSymbolCodes()
{
    std::array<Code, kSymbolCount> codes{};
    uint32_t next = 0;
    for (int length = 1; length <= kMaxCodeBits; ++length, next <<= 1) {
        for (int symbol = 0; symbol < kSymbolCount; ++symbol) {
            if (codeLength(symbol) == length)
                codes[symbol] = {reverseBits(next++, length), length};
        }
    }
    return codes;
}
constexpr auto kSymbolCodes = makeSymbolCodes();

// For each length: its symbol, its extra bits, and the single 0 bit that stands for distance 1.
constexpr std::array<Code, kMaxRepeat + 1> makeRepeatCodes()
{
    std::array<Code, kMaxRepeat + 1> codes{};
    int length = kMinRepeat;
    for (int symbol = kFirstLengthSymbol; symbol < kLongestLengthSymbol; ++symbol) {
        const int index = symbol - kFirstLengthSymbol;
        const int extraBits = index < 8 ? 0 : index / 4 - 1;
        const Code code = kSymbolCodes[symbol];
        for (uint32_t extra = 0; extra < 1u << extraBits; ++extra)
            codes[length++] = {code.bits | extra << code.count, code.count + extraBits + 1};
    }
    const Code longest = kSymbolCodes[kLongestLengthSymbol];
    codes[kMaxRepeat] = {longest.bits, longest.count + 1};
    return codes;
}
constexpr auto kRepeatCodes = makeRepeatCodes();

} // namespace

RunDeflater::RunDeflater(std::vector<uint8_t>& out) : m_out(out)
{
    writeBits(0x78, 8); // deflate, 32 KiB window
    writeBits(0x01, 8); // no dictionary; header check
    writeBits(1, 1);    // the last block
    writeBits(2, 2);    // which brings its own code
    writeCodeTables();
}

void RunDeflater::addRun(uint8_t value, uint32_t length)
{
    if (value != m_runValue) {
        flushRun();
        m_runValue = value;
    }
    m_runLength += length;
}

void RunDeflater::finish()
{
    flushRun();
    writeSymbol(kEndOfBlock);
    writeBits(0, (8 - m_bitCount) % 8);
    for (uint64_t half : {m_adlerHigh, m_adlerLow}) {
        writeBits(uint32_t(half >> 8), 8);
        writeBits(uint32_t(half & 0xff), 8);
    }
}

void RunDeflater::writeCodeTables()
{
    constexpr int kLengthAlphabetSize = 19;
    constexpr int kLengthAlphabetRepeats = 3; // listed first, and not used here
    constexpr int kBitsPerLength = 4;

    writeBits(kSymbolCount - kFirstLengthSymbol, 5);
    writeBits(0, 5); // one distance code
    writeBits(kLengthAlphabetSize - 4, 4);
    for (int i = 0; i < kLengthAlphabetSize; ++i)
        writeBits(i < kLengthAlphabetRepeats ? 0 : kBitsPerLength, 3);

    for (const Code& code : kSymbolCodes)
        writeBits(reverseBits(code.count, kBitsPerLength), kBitsPerLength);
    writeBits(reverseBits(1, kBitsPerLength), kBitsPerLength); // the distance code
}

void RunDeflater::flushRun()
{
    if (m_runLength == 0)
        return;
    addToChecksum(m_runValue, m_runLength);

    writeSymbol(m_runValue);
    uint64_t left = m_runLength - 1;
    for (; left >= kMaxRepeat; left -= kMaxRepeat)
        writeRepeat(kMaxRepeat);
    if (left >= kMinRepeat) {
        writeRepeat(int(left));
    } else {
        for (; left > 0; --left)
            writeSymbol(m_runValue);
    }
    m_runLength = 0;
}

// Adler-32 of n equal bytes in closed form; it has a period of the (odd) modulus in n.
void RunDeflater::addToChecksum(uint8_t value, uint64_t length)
{
    const uint64_t n = length % kAdlerModulus;
    m_adlerHigh = (m_adlerHigh + n * m_adlerLow + value * (n * (n + 1) / 2)) % kAdlerModulus;
    m_adlerLow = (m_adlerLow + n * value) % kAdlerModulus;
}

void RunDeflater::writeSymbol(int symbol)
{
    writeBits(kSymbolCodes[symbol].bits, kSymbolCodes[symbol].count);
}

void RunDeflater::writeRepeat(int length)
{
    writeBits(kRepeatCodes[length].bits, kRepeatCodes[length].count);
}

void RunDeflater::writeBits(uint32_t bits, int count)
{
    m_bits |= uint64_t(bits) << m_bitCount;
    for (m_bitCount += count; m_bitCount >= 8; m_bitCount -= 8) {
        m_out.push_back(uint8_t(m_bits));
        m_bits >>= 8;
    }
}

} // namespace hyImage
