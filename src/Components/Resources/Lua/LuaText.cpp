#include "Resources/Lua/LuaText.h"

#include "Keel/String.h"

#include <charconv>
#include <cmath>

namespace zoRES {

namespace {

constexpr unsigned char kDelete = 0x7f;

bool readsBackAs(const std::string& text, double number)
{
    double back = 0;
    std::from_chars(text.data(), text.data() + text.size(), back);
    return back == number;
}

} // namespace

std::string luaString(std::string_view text)
{
    std::string literal = "\"";
    for (const unsigned char byte : text) {
        if (byte == '"' || byte == '\\')
            literal += {'\\', static_cast<char>(byte)};
        else if (byte == '\n')
            literal += "\\n";
        else if (byte < ' ' || byte == kDelete)
            literal += hyString::format("\\%03d", byte); // All three, in case a digit follows.
        else
            literal += static_cast<char>(byte);
    }
    return literal + '"';
}

std::string luaNumber(double number)
{
    if (std::isnan(number))
        return "0/0";
    if (std::isinf(number))
        return number > 0 ? "1/0" : "-1/0";
    if (std::string brief = hyString::format("%g", number); readsBackAs(brief, number))
        return brief;
    char shortest[32];
    return {shortest, std::to_chars(shortest, std::end(shortest), number).ptr};
}

} // namespace zoRES
