#include "Keel/Quoted.h"

#include <algorithm>

namespace hyString {

std::string quoted(std::string_view text)
{
    constexpr size_t kMaxLength = 40;
    std::string shown(text.substr(0, kMaxLength));
    std::replace_if(
        shown.begin(), shown.end(), [](char c) { return c < ' ' || c > '~'; }, '?');
    return '"' + shown + (text.size() > kMaxLength ? "...\"" : "\"");
}

} // namespace hyString
