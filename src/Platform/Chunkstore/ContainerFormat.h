// The layout of a container file:
//
//     "LDCHUNK1"                           8 bytes
//     records, each opened by one byte:
//       1  a type name        varint length, the name; the names are numbered from 0 in turn
//       2  a message          varint number of its type name, varint length, the bytes
//       0  the end            varint count of the messages; nothing may follow
//
// A file without its end record was cut short, and fails to read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace orvn::Chunkstore::Format {

constexpr std::string_view kMagic = "LDCHUNK1";

enum class Record : uint8_t { End = 0, TypeName = 1, Message = 2 };

inline void appendVarint(std::string& out, uint64_t value)
{
    while (value >= 0x80) {
        out.push_back(char(uint8_t(value) | 0x80));
        value >>= 7;
    }
    out.push_back(char(value));
}

// False, with `position` unchanged, when the bytes end inside the number or it has more than 64
// bits.
inline bool readVarint(std::string_view bytes, size_t& position, uint64_t& value)
{
    uint64_t result = 0;
    for (size_t at = position, shift = 0; at < bytes.size() && shift < 64; ++at, shift += 7) {
        const auto byte = uint8_t(bytes[at]);
        result |= uint64_t(byte & 0x7f) << shift;
        if (!(byte & 0x80)) {
            position = at + 1;
            value = result;
            return true;
        }
    }
    return false;
}

} // namespace orvn::Chunkstore::Format
