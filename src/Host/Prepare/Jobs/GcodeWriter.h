// Prints machine commands as plain G-code, one for one: millimetres, mm/min and absolute extrusion.
#pragma once

#include "Keel/OS/IOStream.h"
#include "Toolpath/Operations/Operation.h"

#include <string>

namespace zoPRP {

// A failed write, or a number that no machine could follow, throws Failure.
class GcodeWriter {
public:
    explicit GcodeWriter(hyOS::IOStream& stream) : m_stream(stream) {}

    void write(const zoTLP::Operation& operation);
    // Text is gathered and written in large pieces, so this must be the last call.
    void flush();

private:
    using Data = zoTLP::Command::Data;

    void writeCode(const zoTLP::Command& command);
    void writeTarget(const zoTLP::ToolpathPoint& target);
    void writeExtrusion(const Data& data);
    void writeFeedRate(const Data& data);
    void writeNozzleTemperatures(const Data& data);
    void writeHome(const Data& data);
    void writeWord(char letter, double value, int decimals);
    void endLine(std::string_view comment);

    hyOS::IOStream& m_stream;
    std::string m_text;
    double m_extruded = 0; // cm of filament since the last reset
};

} // namespace zoPRP
