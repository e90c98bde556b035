// What the readers of all mesh formats share: their failure, checked numbers, and lines of words.
#pragma once

#include "Keel/Linear/Point.h"
#include "Keel/Quoted.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zoPRP {

inline constexpr double kMillimetresPerCentimetre = 10.0;

// Says what is wrong with a file, as the end of a sentence that names it.
struct FormatError : std::runtime_error {
    using runtime_error::runtime_error;
};

// A piece of a file, made short and printable, in quotation marks.
using hyString::quoted;

// These take the whole word, whatever the locale, or throw.
double parseNumber(std::string_view word);
int64_t parseInteger(std::string_view word);

// Throws for a coordinate that is not finite, or that no float can hold.
hyLinear::PointFlt checkedPoint(const hyLinear::Point& point);

// Walks a text word by word. Lines may end in any of the usual ways.
class WordReader {
public:
    explicit WordReader(std::string_view text);

    // The next word of this line; empty at its end.
    std::string_view word();
    // The next word of this or a later line; empty at the end of the text.
    std::string_view wordOfAnyLine();
    void skipRestOfLine();

    // Three numbers of this line in millimetres, as a point in centimetres.
    hyLinear::PointFlt point();

    // The error, saying on which line the reader stands.
    FormatError located(const FormatError& error) const;

private:
    std::string_view m_text;
    size_t m_position = 0;
};

} // namespace zoPRP
