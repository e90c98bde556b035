// A 128-bit identifier (RFC 4122). The default value is all zeros.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace hyOS {

class Uuid {
public:
    static constexpr size_t kSize = 16; // bytes

    Uuid() = default;

    // Each word is stored most significant byte first. Document files depend on that.
    Uuid(uint32_t first, uint32_t second, uint32_t third, uint32_t fourth);
    explicit Uuid(const unsigned char bytes[kSize]);

    // From 32 hexadecimal digits, with any dashes and braces. Other text gives the default value.
    explicit Uuid(const std::string& text);

    // Becomes a new random identifier.
    Uuid& generate();

    void get(unsigned char bytes[kSize]) const;
    std::string asString() const;    // 32 lower-case digits
    std::string asRFCString() const; // the same in groups of 8, 4, 4, 4 and 12

    bool operator==(const Uuid& other) const { return m_bytes == other.m_bytes; }
    bool operator!=(const Uuid& other) const { return m_bytes != other.m_bytes; }
    bool operator<(const Uuid& other) const { return m_bytes < other.m_bytes; }

private:
    std::array<unsigned char, kSize> m_bytes{};
};

} // namespace hyOS
