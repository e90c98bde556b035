/*
 * Builds command records without keeping any state, so the functions can be called in any order
 * and from any place. Each starts from make(), which sets the type and the comment, and then fills
 * in the fields that belong to that type. The others keep the defaults of Command::Data, so a
 * reader must look at the type before it trusts a field. Values are stored as they are given,
 * without a range check.
 */
#include "Toolpath/Operations/CommandFactory.h"

namespace zoTLP {
namespace {

using Type = Command::Type;

// The comment is optional for the commands that offer their caller none, such as startPrint;
// theirs stays empty.
Command make(Type type, CommandText comment = {})
{
    Command command;
    command.type = type;
    command.data.comment = std::move(comment);
    return command;
}

} // namespace

// The tool list keeps its default, which is one kNoTool element and not an empty list.
Command CommandFactory::move(const ToolpathPoint& from, const ToolpathPoint& to, float feedRate,
                             CommandText comment)
{
    Command command = make(Type::move, std::move(comment));
    command.data.from = from;
    command.data.to = to;
    command.data.feedRate = feedRate;
    return command;
}

Command CommandFactory::extrudeMove(const ToolpathPoint& from, const ToolpathPoint& to,
                                    float extrusion, float feedRate, std::uint32_t tool,
                                    CommandText comment)
{
    Command command = make(Type::extrudeMove, std::move(comment));
    command.data.from = from;
    command.data.to = to;
    // The sign is kept, so a negative amount makes a move that retracts on the way.
    command.data.extrusion = extrusion;
    command.data.feedRate = feedRate;
    command.data.tools = ToolList(tool);
    return command;
}

// Both points stay at the origin, which is not where the head is; a reader must not take them for
// a position.
Command CommandFactory::extrude(float extrusion, float feedRate, std::uint32_t tool,
                                CommandText comment)
{
    Command command = make(Type::extrude, std::move(comment));
    command.data.extrusion = extrusion;
    command.data.feedRate = feedRate;
    command.data.tools = ToolList(tool);
    return command;
}

Command CommandFactory::setFeedRate(float feedRate, CommandText comment)
{
    Command command = make(Type::setFeedRate, std::move(comment));
    command.data.feedRate = feedRate;
    return command;
}

Command CommandFactory::setTempBed(float temperature, CommandText comment, bool wait)
{
    Command command = make(Type::setTempBed, std::move(comment));
    command.data.tempBed = temperature;
    // Overwrites the default of true, so the caller decides each time whether the machine holds
    // until the bed is hot.
    command.data.wait = wait;
    return command;
}

Command CommandFactory::setTempNozzle(float temperature, CommandText comment, bool wait,
                                      std::vector<std::uint32_t> tools)
{
    Command command = make(Type::setTempNozzle, std::move(comment));
    command.data.tempNozzle = temperature;
    command.data.wait = wait;
    // An empty vector gives a list of size 0, unlike the default list, whose one element is
    // kNoTool. Code that reads the first tool must check for that.
    command.data.tools = ToolList(std::move(tools));
    return command;
}

// Data expects 0 to 255, and keeping to that range is up to the caller.
Command CommandFactory::setFanSpeed(std::uint32_t speed, CommandText comment)
{
    Command command = make(Type::setFanSpeed, std::move(comment));
    command.data.fanSpeed = speed;
    return command;
}

Command CommandFactory::changeExtruder(std::uint32_t tool, CommandText comment)
{
    Command command = make(Type::changeExtruder, std::move(comment));
    command.data.tools = ToolList(tool);
    return command;
}

Command CommandFactory::pause(float seconds, CommandText comment)
{
    Command command = make(Type::pause, std::move(comment));
    // The same field holds the fraction in displayProgress, so only the type tells seconds from
    // progress.
    command.data.value = seconds;
    return command;
}

Command CommandFactory::resetExtrusionDistance(CommandText comment)
{
    return make(Type::resetExtrusionDistance, std::move(comment));
}

Command CommandFactory::setUnits(Command::Unit unit, CommandText comment)
{
    Command command = make(Type::setUnits, std::move(comment));
    command.data.unit = unit;
    return command;
}

Command CommandFactory::disableMotors(CommandText comment)
{
    return make(Type::disableMotors, std::move(comment));
}

Command CommandFactory::setModeXYZ(Command::Mode mode, CommandText comment)
{
    Command command = make(Type::setModeXYZ, std::move(comment));
    command.data.mode = mode;
    return command;
}

Command CommandFactory::setModeE(Command::Mode mode, CommandText comment)
{
    Command command = make(Type::setModeE, std::move(comment));
    command.data.mode = mode;
    return command;
}

// The position is indexed by axis, not by the order of the homed axes: homing z alone still needs
// three elements.
Command CommandFactory::home(const std::vector<float>& position, bool x, bool y, bool z,
                             CommandText comment)
{
    Command command = make(Type::home, std::move(comment));
    command.data.homeX = x;
    command.data.homeY = y;
    command.data.homeZ = z;
    // at() runs only for the homed axes, so {5} is enough to home x alone and gives (5, 0, 0). The
    // zeros of the other axes are fillers and not targets; the three flags tell them apart.
    command.data.to = {x ? position.at(0) : 0, y ? position.at(1) : 0, z ? position.at(2) : 0};
    return command;
}

Command CommandFactory::comment(CommandText text)
{
    return make(Type::comment, std::move(text));
}

// Differs from comment() in the type alone, but that decides whether the text is an instruction or
// a remark.
Command CommandFactory::custom(CommandText text)
{
    return make(Type::custom, std::move(text));
}

Command CommandFactory::startPrint()
{
    return make(Type::startPrint);
}

Command CommandFactory::endPrint()
{
    return make(Type::endPrint);
}

// Takes a fraction and not a percentage: half of the job is 0.5.
Command CommandFactory::displayProgress(float fraction)
{
    Command command = make(Type::displayProgress);
    command.data.value = fraction;
    return command;
}

} // namespace zoTLP
