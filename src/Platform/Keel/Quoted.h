// Text that comes from outside, shown in a message of one line.
#pragma once

#include <string>
#include <string_view>

namespace hyString {

// A piece of the text, made short and printable, in quotation marks.
std::string quoted(std::string_view text);

} // namespace hyString
