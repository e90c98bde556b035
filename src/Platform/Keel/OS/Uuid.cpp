/*
 * Holds an identifier as 16 bytes and converts it to and from words, raw bytes and text.
 * Generating goes through the constructor from four words, and the dashed text is built from the
 * plain one.
 */
#include "Keel/OS/Uuid.h"

#include <algorithm>
#include <charconv>
#include <random>
#include <string_view>

namespace hyOS {

Uuid::Uuid(uint32_t first, uint32_t second, uint32_t third, uint32_t fourth)
{
    const uint32_t words[] = {first, second, third, fourth};
    // With `first` 0x01020304, byte 1 is shifted right by 16 and keeps 0x02.
    for (size_t i = 0; i < kSize; ++i)
        m_bytes[i] = static_cast<unsigned char>(words[i / 4] >> (24 - 8 * (i % 4)));
}

Uuid::Uuid(const unsigned char bytes[kSize])
{
    std::copy_n(bytes, kSize, m_bytes.begin());
}

Uuid::Uuid(const std::string& text)
{
    std::string digits;
    std::copy_if(text.begin(), text.end(), std::back_inserter(digits),
                 [](char c) { return c != '-' && c != '{' && c != '}'; });
    // Returning here leaves the bytes at their zero initialiser; past it, every pair of digits
    // exists and fits one byte.
    if (digits.size() != 2 * kSize ||
        digits.find_first_not_of("0123456789abcdefABCDEF") != digits.npos)
        return;
    for (size_t i = 0; i < kSize; ++i)
        std::from_chars(&digits[2 * i], &digits[2 * i] + 2, m_bytes[i], 16);
}

Uuid& Uuid::generate()
{
    std::random_device random;
    *this = Uuid(random(), random(), random(), random());
    // Only the high half changes: 0xAB becomes 0x4B.
    m_bytes[6] = (m_bytes[6] & 0x0F) | 0x40; // version 4: random
    m_bytes[8] = (m_bytes[8] & 0x3F) | 0x80; // the variant of RFC 4122
    return *this;
}

void Uuid::get(unsigned char bytes[kSize]) const
{
    std::copy(m_bytes.begin(), m_bytes.end(), bytes);
}

std::string Uuid::asString() const
{
    constexpr std::string_view kDigits = "0123456789abcdef";
    std::string text;
    for (unsigned char byte : m_bytes)
        text += {kDigits[byte >> 4], kDigits[byte & 0x0F]};
    return text;
}

std::string Uuid::asRFCString() const
{
    std::string text = asString();
    // Working from the back keeps the earlier positions valid.
    for (size_t position : {20, 16, 12, 8})
        text.insert(position, 1, '-');
    return text;
}

} // namespace hyOS
