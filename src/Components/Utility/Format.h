// printf into a string.
#pragma once

#include <cstdarg>
#include <string>

namespace orvn {

// A text of 4096 characters or more, or one that cannot be formatted, gives the empty string.
[[gnu::format(printf, 1, 2)]] std::string format(const char* format, ...);
[[gnu::format(printf, 1, 0)]] std::string vformat(const char* format, va_list arguments);

} // namespace orvn
