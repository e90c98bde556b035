/*
 * Formats text, converts between UTF-8 and wide strings, and changes, replaces and splits text.
 * Both conversions share the same tests for a valid code point and its encoded length, so each
 * puts U+FFFD for what the other could not represent.
 */
#include "Keel/String.h"

#include <clocale>
#include <cstdio>

namespace hyString {
namespace {

constexpr char32_t kReplacementCharacter = 0xfffd;

// Gives the calling thread the "C" locale for a scope.
class ClassicLocale {
public:
    ClassicLocale()
    {
        static const locale_t classic = newlocale(LC_ALL_MASK, "C", nullptr);
        // Changes the calling thread only; the destructor puts the previous locale back.
        m_previous = uselocale(classic);
    }
    ~ClassicLocale() { uselocale(m_previous); }

private:
    locale_t m_previous;
};

bool isCodePoint(char32_t value)
{
    // Leaves out the surrogates, 0xd800 to 0xdfff, which are not characters by themselves.
    return value < 0xd800 || (value > 0xdfff && value <= 0x10ffff);
}

int continuationBytes(char32_t codePoint)
{
    // 0xe9 needs 1, 0x20ac needs 2 and 0x1f600 needs 3.
    return (codePoint >= 0x80) + (codePoint >= 0x800) + (codePoint >= 0x10000);
}

// Reads one character and moves past it; a malformed one ends at the first byte that does not fit.
char32_t decode(std::string_view utf8, std::size_t& at)
{
    const unsigned char lead = utf8[at++];
    if (lead < 0x80)
        return lead;
    // A stray continuation byte or an impossible lead uses up just itself.
    if (lead < 0xc0 || lead >= 0xf8)
        return kReplacementCharacter;

    const int count = 1 + (lead >= 0xe0) + (lead >= 0xf0);
    // Keeps the lead's payload: for 0xe2, count is 2 and the mask 0x0f, leaving 2. The bytes 0x82
    // and 0xac then make 0x20ac.
    char32_t value = lead & (0x3f >> count);
    for (int i = 0; i < count; ++i) {
        if (at == utf8.size() || (utf8[at] & 0xc0) != 0x80)
            return kReplacementCharacter;
        value = value << 6 | (utf8[at++] & 0x3f);
    }
    // The count must match, which rejects overlong forms: 0xc0 0x80 gives 0, which needs no
    // continuation byte.
    return isCodePoint(value) && continuationBytes(value) == count ? value : kReplacementCharacter;
}

CString shiftLetters(CString text, char fromA, char toA)
{
    for (char& letter : text) {
        // Bytes of multibyte characters lie outside both letter ranges, so UTF-8 stays intact.
        if (letter >= fromA && letter <= fromA + ('z' - 'a'))
            letter += toA - fromA;
    }
    return text;
}

} // namespace

CString format(const char* pattern, ...)
{
    std::va_list arguments;
    va_start(arguments, pattern);
    CString text = vformat(pattern, arguments);
    va_end(arguments);
    return text;
}

CString vformat(const char* pattern, std::va_list arguments)
{
    const ClassicLocale locale;
    char shortText[256];
    std::va_list copy;
    // The first pass uses up its list, and long text needs a second.
    va_copy(copy, arguments);
    const int length = std::vsnprintf(shortText, sizeof shortText, pattern, copy);
    va_end(copy);
    if (length < 0)
        return {};
    // 255 characters still fit beside the terminator; 256 do not.
    if (length < int(sizeof shortText))
        return CString(shortText, length);

    CString text(length, '\0');
    std::vsnprintf(text.data(), text.size() + 1, pattern, arguments);
    return text;
}

CString asUTF8(std::wstring_view text)
{
    constexpr unsigned char kLeadBits[] = {0x00, 0xc0, 0xe0, 0xf0};
    CString utf8;
    utf8.reserve(text.size());
    for (char32_t value : text) {
        if (!isCodePoint(value))
            value = kReplacementCharacter;
        const int count = continuationBytes(value);
        // 0x20ac gives 0xe0 | 2, then 0x82 and 0xac from the loop.
        utf8 += char(kLeadBits[count] | value >> 6 * count);
        for (int i = count - 1; i >= 0; --i)
            utf8 += char(0x80 | (value >> 6 * i & 0x3f));
    }
    return utf8;
}

IString asIString(std::string_view utf8)
{
    IString text;
    text.reserve(utf8.size());
    // No step is needed here, since `decode` moves on by at least one byte.
    for (std::size_t at = 0; at < utf8.size();)
        text += wchar_t(decode(utf8, at));
    return text;
}

CString toUpperCase(CString text)
{
    return shiftLetters(std::move(text), 'a', 'A');
}

CString toLowerCase(CString text)
{
    return shiftLetters(std::move(text), 'A', 'a');
}

CString replaceAll(std::string_view text, std::string_view from, std::string_view to)
{
    CString result;
    // An empty `from` would match for ever, so it leaves the text unchanged. Inserted text is not
    // searched again: "aa" to "b" turns "aaa" into "ba".
    for (std::size_t at; !from.empty() && (at = text.find(from)) != text.npos;) {
        result.append(text.substr(0, at)).append(to);
        text.remove_prefix(at + from.size());
    }
    return result.append(text);
}

} // namespace hyString

std::vector<std::string> hyUtil::split(std::string_view text, char separator)
{
    std::vector<std::string> parts;
    for (std::size_t at; (at = text.find(separator)) != text.npos; text.remove_prefix(at + 1))
        parts.emplace_back(text.substr(0, at));
    // What follows the last separator is a part even when empty: "a/" gives "a" and "".
    parts.emplace_back(text);
    return parts;
}
