/*
 * Turns toolpath commands into lines of G-code text and hands the text to a stream in pieces. For
 * each command, writeCode appends the code to m_text without ending the line, then endLine adds
 * the comment and the line break. Numbers pass through writeWord, which checks their size and has
 * formatNumber lay out the digits. Lengths come in centimetres and leave in millimetres. The
 * running filament total in m_extruded carries over from one operation to the next, so operations
 * must be written in printing order, with flush at the end.
 */
#include "Prepare/Jobs/GcodeWriter.h"

#include "Prepare/Failure.h"

#include <cmath>

namespace zoPRP {
namespace {

using Type = zoTLP::Command::Type;

constexpr size_t kPieceSize = 256 << 10; // bytes
constexpr double kMillimetres = 10;      // to a centimetre
constexpr double kSecondsPerMinute = 60;
constexpr int kAxisDecimals = 3;
constexpr int kExtrusionDecimals = 5;
// Keeps formatNumber within its types: 1e12 with five decimals is 1e17 steps, which fits in 64
// bits, and the digits, point, sign, space and letter fit in writeWord's 32 characters.
constexpr double kLargestNumber = 1e12;

// Writes backwards from `end`, without trailing zeros, and returns the start. Rounding to a whole
// number of steps first makes this several times faster than general formatting.
char* formatNumber(double value, int decimals, char* end)
{
    constexpr double kSteps[] = {1, 10, 100, 1e3, 1e4, 1e5};
    // Adding 0.5 before the cut to an integer rounds to the nearest step. With three decimals,
    // 12.5 becomes 12500.
    uint64_t digits = uint64_t(std::abs(value) * kSteps[decimals] + 0.5);
    // A value that rounds to nothing loses its sign, so -0.0001 with three decimals gives "0" and
    // not "-0".
    const bool negative = value < 0 && digits != 0;

    // Stops at the decimal point, so zeros of the whole part stay: 12500 shrinks to 125 with one
    // decimal left, "12.5", while 100 keeps both of its zeros.
    for (; decimals > 0 && digits % 10 == 0; --decimals)
        digits /= 10;
    if (decimals > 0) {
        for (; decimals > 0; --decimals, digits /= 10)
            *--end = char('0' + digits % 10);
        *--end = '.';
    }
    // Runs at least once, which puts the 0 before the point in "0.5" and prints zero itself as
    // "0".
    do
        *--end = char('0' + digits % 10);
    while (digits /= 10);
    if (negative)
        *--end = '-';
    return end;
}

} // namespace

void GcodeWriter::write(const zoTLP::Operation& operation)
{
    for (const zoTLP::Command& command : operation.commands) {
        writeCode(command);
        // The comment of a custom command is its code, already written by writeCode, so it is not
        // repeated here.
        endLine(command.type == Type::custom ? std::string_view() : command.data.comment.view());
    }
    // Checked between operations, when the last line has been ended. endLine looks at the end of
    // m_text to see whether a line is open, so emptying it in the middle of a line would lose that
    // line's break.
    if (m_text.size() >= kPieceSize)
        flush();
}

void GcodeWriter::flush()
{
    throwIfFailed(m_stream.write(m_text.data(), m_text.size(), nullptr));
    m_text.clear();
}

void GcodeWriter::writeCode(const zoTLP::Command& command)
{
    const Data& data = command.data;
    switch (command.type) {
    case Type::move:
        m_text += "G1";
        writeTarget(data.to);
        return writeFeedRate(data);
    case Type::extrudeMove:
    case Type::oozeWallExtrudeMove:
        m_text += "G1";
        writeTarget(data.to);
        return writeExtrusion(data);
    case Type::extrude:
        m_text += "G1";
        return writeExtrusion(data);
    case Type::setFeedRate:
        m_text += "G1";
        return writeFeedRate(data);
    case Type::setTempBed:
        m_text += data.wait ? "M190" : "M140";
        return writeWord('S', data.tempBed, 1);
    case Type::setTempNozzle:
        return writeNozzleTemperatures(data);
    case Type::setFanSpeed:
        m_text += "M106";
        return writeWord('S', data.fanSpeed, 0);
    case Type::setUnits:
        m_text += "G21";
        return;
    case Type::changeExtruder:
        m_text += "T" + std::to_string(data.tools[0]);
        return;
    case Type::disableMotors:
        m_text += "M84";
        return;
    case Type::setModeXYZ:
        m_text += "G90";
        return;
    case Type::setModeE:
        m_text += "M82";
        return;
    case Type::resetExtrusionDistance:
        // The total must go back to zero together with the printer's own count, or the next E word
        // would be off by everything extruded before.
        m_extruded = 0;
        m_text += "G92 E0";
        return;
    case Type::pause:
        m_text += "G4";
        // G4 takes P in milliseconds, so half a second becomes P500.
        return writeWord('P', data.value * 1000, 0);
    case Type::home:
        return writeHome(data);
    case Type::custom:
        m_text += data.comment.view();
        return;
    case Type::displayProgress:
        m_text += "M73";
        return writeWord('P', data.value * 100, 0);
    case Type::none:
    case Type::comment:
    case Type::startPrint:
    case Type::endPrint:
        // These give no code, but write still puts their comment, if there is one, on a line of
        // its own.
        return;
    }
}

// An axis whose position is not known yet stays where it is.
void GcodeWriter::writeTarget(const zoTLP::ToolpathPoint& target)
{
    for (int axis = 0; axis < 3; ++axis) {
        if (!std::isinf(target[axis]))
            writeWord("XYZ"[axis], target[axis] * kMillimetres, kAxisDecimals);
    }
}

void GcodeWriter::writeExtrusion(const Data& data)
{
    // E words are absolute, so the sum is kept unrounded and rounding errors do not add up along
    // the print. Extruding 0.1 cm and then 0.2 cm gives E1 and E3.
    m_extruded += data.extrusion;
    writeWord('E', m_extruded * kMillimetres, kExtrusionDecimals);
    writeFeedRate(data);
}

void GcodeWriter::writeFeedRate(const Data& data)
{
    // From cm/s to mm/min: 5 cm/s becomes F3000.
    writeWord('F', data.feedRate * kMillimetres * kSecondsPerMinute, 1);
}

void GcodeWriter::writeNozzleTemperatures(const Data& data)
{
    for (uint32_t tool : data.tools) {
        // Ends the line of the tool before, as each tool needs a command of its own. For the first
        // tool no line is open and this adds nothing; the last line is left for write to end.
        endLine({});
        m_text += data.wait ? "M109" : "M104";
        writeWord('S', data.tempNozzle, 1);
        if (tool != zoTLP::ToolList::kNoTool)
            writeWord('T', tool, 0);
    }
}

void GcodeWriter::writeHome(const Data& data)
{
    m_text += "G28";
    const bool homes[] = {data.homeX, data.homeY, data.homeZ};
    for (int axis = 0; axis < 3; ++axis) {
        if (homes[axis])
            writeWord("XYZ"[axis], data.to[axis] * kMillimetres, kAxisDecimals);
    }
}

void GcodeWriter::writeWord(char letter, double value, int decimals)
{
    // Written as a negated comparison so that NaN, which compares false with everything, is
    // refused along with infinity and large numbers.
    if (!(std::abs(value) < kLargestNumber))
        throw Failure(std::string("The settings give a number out of range for the G-code's ") +
                      letter);
    char buffer[32];
    char* start = formatNumber(value, decimals, std::end(buffer));
    *--start = letter;
    *--start = ' ';
    m_text.append(start, std::end(buffer) - start);
}

// Names from documents end up in comments, where a line break would turn the rest into code.
void GcodeWriter::endLine(std::string_view comment)
{
    const bool hasCode = !m_text.empty() && m_text.back() != '\n';
    // For an empty comment, or one of nothing but line breaks, the search returns npos, and adding
    // 1 wraps it to 0, which leaves an empty view.
    comment = comment.substr(0, comment.find_last_not_of("\r\n") + 1);
    if (!comment.empty()) {
        m_text += hasCode ? " ; " : "; ";
        // As plain char, the bytes of UTF-8 letters can be negative and would be taken for control
        // characters.
        for (unsigned char character : comment)
            m_text += character < ' ' ? ' ' : char(character);
    }
    // Custom code that already ends in a line break gets no second one.
    if (hasCode || !comment.empty())
        m_text += '\n';
}

} // namespace zoPRP
