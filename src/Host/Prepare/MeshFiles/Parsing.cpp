/*
 * Splits text into words that are views into it, and turns words into numbers that are either
 * valid or refused by a throw. The reader keeps only a position, which moves forward and stops at
 * line ends until `wordOfAnyLine` crosses them. Line numbers are not tracked but counted when an
 * error needs one.
 */
#include "Prepare/MeshFiles/Parsing.h"

#include "Keel/String.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace zoPRP {
namespace {

constexpr std::string_view kByteOrderMark = "\xef\xbb\xbf";

bool isLineEnd(char c)
{
    return c == '\n' || c == '\r';
}

// Control characters count too: some programs pad a file with zeros.
bool isSpace(char c)
{
    // Without the cast, bytes from 0x80 up, as in UTF-8 names, would be negative where `char` is
    // signed and so pass for blanks.
    return static_cast<unsigned char>(c) <= ' ';
}

template <class T>
T parse(std::string_view word, const char* kind)
{
    if (word.empty())
        throw FormatError(hyString::format("%s is missing", kind));
    const char* end = word.data() + word.size();
    T value{};
    // `from_chars` takes no leading plus, so it is stepped over. It also stops quietly at the
    // first character it cannot use, hence the test against `end`: "1.5x" is refused, not read as
    // 1.5.
    const auto [stop, error] = std::from_chars(word.data() + (word.front() == '+'), end, value);
    if (error != std::errc() || stop != end)
        throw FormatError(hyString::format("%s is not %s", quoted(word).c_str(), kind));
    return value;
}

} // namespace

// Accepts "nan" and "inf", as `from_chars` does; `checkedPoint` is what keeps them out of a mesh.
double parseNumber(std::string_view word)
{
    return parse<double>(word, "a number");
}

int64_t parseInteger(std::string_view word)
{
    return parse<int64_t>(word, "a whole number");
}

hyLinear::PointFlt checkedPoint(const hyLinear::Point& point)
{
    for (double coordinate : {point.x, point.y, point.z}) {
        // Negated so that NaN fails too, and done before narrowing, as converting a double beyond
        // the range of float is undefined.
        if (!(std::abs(coordinate) <= std::numeric_limits<float>::max()))
            throw FormatError("a coordinate is not finite");
    }
    return hyLinear::PointFlt(point);
}

WordReader::WordReader(std::string_view text) : m_text(text)
{
    if (hyString::startsWith(text, kByteOrderMark))
        m_position = kByteOrderMark.size();
}

std::string_view WordReader::word()
{
    const size_t size = m_text.size();
    size_t start = m_position;
    while (start < size && isSpace(m_text[start]) && !isLineEnd(m_text[start]))
        ++start;
    size_t end = start;
    while (end < size && !isSpace(m_text[end]))
        ++end;
    // Stays on the line end, so further calls return empty words.
    m_position = end;
    return m_text.substr(start, end - start);
}

std::string_view WordReader::wordOfAnyLine()
{
    while (m_position < m_text.size() && isSpace(m_text[m_position]))
        ++m_position;
    return word();
}

void WordReader::skipRestOfLine()
{
    while (m_position < m_text.size() && !isLineEnd(m_text[m_position]))
        ++m_position;
}

hyLinear::PointFlt WordReader::point()
{
    hyLinear::Point point;
    // Divides as double and rounds to float once, at the end. A line with too few numbers gives an
    // empty word, which throws.
    for (int axis = 0; axis < 3; ++axis)
        point[axis] = parseNumber(word()) / kMillimetresPerCentimetre;
    return checkedPoint(point);
}

FormatError WordReader::located(const FormatError& error) const
{
    const auto count = [&](char c) {
        return std::count(m_text.begin(), m_text.begin() + m_position, c);
    };
    // Files with \r\n have equal counts and the others use one of the two, so the larger count is
    // the number of line ends passed.
    const auto line = size_t(std::max(count('\n'), count('\r')) + 1);
    return FormatError(hyString::format("%s (line %zu)", error.what(), line));
}

} // namespace zoPRP
