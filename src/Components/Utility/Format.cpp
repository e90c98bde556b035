/*
 * Formats into a fixed stack buffer and copies the result out, giving up on a text that would be
 * cut off.
 */
#include "Utility/Format.h"

#include <cstdio>

namespace orvn {

std::string format(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    std::string text = vformat(format, arguments);
    va_end(arguments);
    return text;
}

std::string vformat(const char* format, va_list arguments)
{
    constexpr int kBufferSize = 4096; // bytes, the terminator included
    char buffer[kBufferSize];
    const int length = std::vsnprintf(buffer, kBufferSize, format, arguments);
    // vsnprintf returns the length that the whole text needs, so 4095 still fits with its
    // terminator and 4096 does not.
    if (length < 0 || length >= kBufferSize)
        return {};
    return std::string(buffer, static_cast<size_t>(length));
}

} // namespace orvn
