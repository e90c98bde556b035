// The fixed start of a render-model file: a magic number, the version and two lengths.
#pragma once

#include <cstdint>

namespace zoBLT {

constexpr uint32_t MagicNumber = 0x51AC7461;
// The only major version that is read; the minor version is not looked at.
constexpr uint32_t SupportedMajorVersion = 1;
constexpr uint64_t HeaderSize = 16; // bytes

// In file order; every field little-endian.
struct Header {
    uint32_t magic = MagicNumber;
    uint16_t majorVersion = 1;
    uint16_t minorVersion = 1;
    uint32_t structureLength = 0; // bytes of the compressed structure
    uint32_t totalLength = 0;     // bytes of the whole file, modulo 2^32
};

} // namespace zoBLT
