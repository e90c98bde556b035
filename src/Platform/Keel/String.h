// UTF-8 and wide strings, and the text operations that the standard library lacks. Nothing here
// depends on the process's locale.
#pragma once

#include <cstdarg>
#include <string>
#include <string_view>
#include <vector>

namespace hyString {

using CString = std::string;  // UTF-8; zero bytes are allowed
using IString = std::wstring; // one code point an element

// Like printf, always with a decimal point.
[[gnu::format(printf, 1, 2)]] CString format(const char* pattern, ...);
[[gnu::format(printf, 1, 0)]] CString vformat(const char* pattern, std::va_list arguments);

// What is not valid Unicode becomes U+FFFD.
CString asUTF8(std::wstring_view text);
IString asIString(std::string_view utf8);
// The text in a multibyte encoding. There is one, UTF-8, numbered 0.
inline CString asMultibyte(std::wstring_view text, int /*encoding*/ = 0)
{
    return asUTF8(text);
}

// These change ASCII letters only.
CString toUpperCase(CString text);
CString toLowerCase(CString text);

CString replaceAll(std::string_view text, std::string_view from, std::string_view to);

inline bool startsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

inline bool endsWith(std::string_view text, std::string_view suffix)
{
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

} // namespace hyString

namespace hyUtil {

// The parts between separators, in order. Empty parts are kept: "a//b" has three, "" has one.
std::vector<std::string> split(std::string_view text, char separator);

} // namespace hyUtil
