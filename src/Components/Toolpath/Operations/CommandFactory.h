// Makes the machine commands, and so fixes which fields each type of command uses.
#pragma once

#include "Toolpath/Operations/Command.h"

namespace zoTLP {

// Only static functions, each returning a new command by value, so no instance is needed and the
// caller may change the result freely.
struct CommandFactory {
    // No position is remembered between calls, so consecutive moves join up only if the caller
    // passes the last `to` as the next `from`.
    static Command move(const ToolpathPoint& from, const ToolpathPoint& to, float feedRate,
                        CommandText comment);
    // Names its tool itself; an earlier changeExtruder has no effect on the record made here.
    static Command extrudeMove(const ToolpathPoint& from, const ToolpathPoint& to, float extrusion,
                               float feedRate, std::uint32_t tool, CommandText comment);
    static Command extrude(float extrusion, float feedRate, std::uint32_t tool,
                           CommandText comment);
    static Command setFeedRate(float feedRate, CommandText comment);
    static Command setTempBed(float temperature, CommandText comment, bool wait);
    // The list is taken by value, so a caller that no longer needs its vector can move it in.
    static Command setTempNozzle(float temperature, CommandText comment, bool wait,
                                 std::vector<std::uint32_t> tools);
    static Command setFanSpeed(std::uint32_t speed, CommandText comment);
    static Command changeExtruder(std::uint32_t tool, CommandText comment);
    static Command pause(float seconds, CommandText comment);
    static Command resetExtrusionDistance(CommandText comment);
    static Command setUnits(Command::Unit unit, CommandText comment);
    static Command disableMotors(CommandText comment);
    static Command setModeXYZ(Command::Mode mode, CommandText comment);
    static Command setModeE(Command::Mode mode, CommandText comment);
    // Throws std::out_of_range when the position lacks an axis that is to be homed.
    static Command home(const std::vector<float>& position, bool x, bool y, bool z,
                        CommandText comment);
    static Command comment(CommandText text);
    static Command custom(CommandText text);
    // This one, endPrint and displayProgress take no comment text.
    static Command startPrint();
    static Command endPrint();
    static Command displayProgress(float fraction);
};

} // namespace zoTLP
