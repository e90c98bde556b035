// Lua literals that read back as exactly the value they were made from.
#pragma once

#include <string>
#include <string_view>

namespace zoRES {

// Between double quotes, on one line.
std::string luaString(std::string_view text);

// As "%g" where that is exact, and otherwise with as many digits as it takes.
std::string luaNumber(double number);

} // namespace zoRES
