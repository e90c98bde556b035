// The packet stream: named packets of typed values, of which a reader may skip those that it does
// not know. All numbers are little-endian.
//
//     stream       "PKTS", the write method (1 byte), the packets, a zero byte
//     packet       the length of its name (1 byte, not zero), the name, a block
//     block        the size of its contents (4 bytes), then values and sub-packets
//     sub-packet   a block
//     value        its bytes; a string's follow its length (4 bytes); an array has no count
//
// With the tagged method, each value, array and sub-packet is preceded by its kind (1 byte).
#pragma once

#include <cstdint>
#include <string_view>

enum class ioWriteMethod : uint8_t {
    Plain = 1,
    Tagged = 3, // larger, but a reader that strays from what was written fails at once
};

namespace ioPacketFormat {

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "values are stored as they lie in memory");

constexpr std::string_view kMagic = "PKTS";
constexpr unsigned char kEndOfPackets = 0;

using BlockSize = uint32_t;

enum class Kind : uint8_t {
    SubPacket = 1,
    Bool,
    Int32,
    UInt32,
    Float,
    Double,
    String,
    Reference, // the number of a packet, counted from 1; 0 is null
    UInt32Array,
    FloatArray,
};

} // namespace ioPacketFormat
