// One machine command, as a typed record; whoever writes the job file turns it into text. A job has
// millions of them, so a command with one tool and a literal comment allocates nothing.
#pragma once

#include "Keel/Reference.h"
#include "Toolpath/Model/ToolpathPoint.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zoTLP {

// A value that never changes, shared between the copies of a command.
template <class T>
struct SharedValue : hyThread::ReferenceCount {
    explicit SharedValue(T initial) : value(std::move(initial)) {}
    const T value;
};

class CommandText {
public:
    CommandText() = default;
    // Only for string literals: the characters are not copied.
    template <std::size_t N>
    CommandText(const char (&literal)[N]) : m_literal(literal)
    {}
    CommandText(std::string text) : m_owned(hy::make<SharedValue<std::string>>(std::move(text))) {}

    std::string_view view() const { return m_owned ? std::string_view(m_owned->value) : m_literal; }
    operator std::string_view() const { return view(); }
    bool empty() const { return m_owned ? m_owned->value.empty() : *m_literal == '\0'; }

private:
    const char* m_literal = "";
    hy::Reference<SharedValue<std::string>> m_owned;
};

class ToolList {
public:
    using value_type = std::uint32_t;
    // The one element of the list of a command that names no extruder.
    static constexpr std::uint32_t kNoTool = 0xFFFFFFFF;

    ToolList() = default;
    explicit ToolList(std::uint32_t tool) : m_only(tool) {}
    explicit ToolList(std::vector<std::uint32_t> tools)
        : m_list(hy::make<SharedValue<std::vector<std::uint32_t>>>(std::move(tools)))
    {}

    std::size_t size() const { return m_list ? m_list->value.size() : 1; }
    bool empty() const { return size() == 0; }
    const std::uint32_t* begin() const { return m_list ? m_list->value.data() : &m_only; }
    const std::uint32_t* end() const { return begin() + size(); }
    std::uint32_t operator[](std::size_t i) const { return begin()[i]; }

private:
    std::uint32_t m_only = kNoTool;
    hy::Reference<SharedValue<std::vector<std::uint32_t>>> m_list;
};

struct Command {
    // Job writers rely on these numbers. Each line names the fields that the type sets; all but the
    // last four can also carry a comment.
    enum class Type : std::int32_t {
        none = 0,
        move = 1,                    // from, to, feedRate
        extrudeMove = 3,             // from, to, extrusion, feedRate, tools
        extrude = 5,                 // extrusion, feedRate, tools
        setFeedRate = 6,             // feedRate
        setTempBed = 7,              // tempBed, wait
        setTempNozzle = 8,           // tempNozzle, tools, wait
        setFanSpeed = 9,             // fanSpeed
        setUnits = 10,               // unit
        changeExtruder = 11,         // tools
        disableMotors = 12,          //
        setModeXYZ = 13,             // mode
        setModeE = 14,               // mode
        resetExtrusionDistance = 15, //
        pause = 16,                  // value
        home = 17,                   // homeX, homeY, homeZ, and `to` on those axes
        comment = 22,                //
        oozeWallExtrudeMove = 27,    // as extrudeMove
        custom = 23,                 // comment, which is text for the machine
        startPrint = 24,             //
        endPrint = 25,               //
        displayProgress = 26,        // value
    };

    enum class Unit : std::uint8_t { Millimeters };
    enum class Mode : std::uint8_t { Absolute };

    // Lengths are centimetres and feed rates cm/s, whatever unit the machine is told to use.
    struct Data {
        ToolpathPoint from; // +infinity on an axis whose position is not known
        ToolpathPoint to;
        float extrusion = 0; // filament to feed, in any mode; negative retracts
        float feedRate = 0;
        float tempNozzle = 0;
        float tempBed = 0;
        std::uint32_t fanSpeed = 0; // 0 to 255
        float value = 0;            // seconds of a pause, or the fraction of the job that is done
        ToolList tools;
        CommandText comment;
        Unit unit = Unit::Millimeters;
        Mode mode = Mode::Absolute;
        bool wait = true; // until the temperature is reached
        bool homeX = true;
        bool homeY = true;
        bool homeZ = true;
        bool reserved = false;
    };

    Type type = Type::none;
    Data data;
};

} // namespace zoTLP
