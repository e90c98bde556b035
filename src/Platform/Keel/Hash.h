// Deterministic 64-bit hashing for tables and change detection. Not cryptographic.
#pragma once

#include <cstddef>
#include <cstdint>

namespace hy {

// Hashes a sequence of values; their order matters.
class Hasher {
public:
    Hasher& add(std::uint64_t value)
    {
        // The finaliser of SplitMix64: every input bit reaches every output bit.
        std::uint64_t mixed = (m_hash ^ value) + 0x9e3779b97f4a7c15;
        mixed = (mixed ^ (mixed >> 30)) * 0xbf58476d1ce4e5b9;
        mixed = (mixed ^ (mixed >> 27)) * 0x94d049bb133111eb;
        m_hash = mixed ^ (mixed >> 31);
        return *this;
    }
    Hasher& addAddress(const void* address)
    {
        return add(reinterpret_cast<std::uintptr_t>(address));
    }
    // Bytes gather into words of eight. `flushBuffer` hashes a word that is not full yet, so that
    // the bytes added next begin a new one.
    Hasher& addBytes(const void* data, std::size_t size);
    Hasher& flushBuffer();

    // Of everything added, bytes that wait in the buffer included.
    std::uint64_t getHash() const
    {
        return m_bufferSize == 0 ? m_hash : Hasher(*this).flushBuffer().m_hash;
    }

private:
    std::uint64_t m_hash = 0;
    std::uint64_t m_buffer = 0;
    std::size_t m_bufferSize = 0; // bytes in m_buffer
};

std::uint64_t hashfunction(const void* data, std::size_t length);

} // namespace hy
