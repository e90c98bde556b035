// Printed output: plain lines, and debug lines on channels that are off until somebody turns them
// on, in code or with a list of codes in the environment: ZO_DEBUG_CODES=23,24.
#pragma once

#include "Keel/Signal.h"

namespace zoSupport {

enum class DebugCode {
    MeshDrawing = 12,
    Selection = 23, // Hit testing too.
    Snapping = 24,
    Materials = 35,
    Animation = 36,
    Events = 40, // The gesture parser too.
};

// To standard output, flushed.
[[gnu::format(printf, 1, 2)]] void zo_printf(const char* format, ...);

class Debug {
public:
    static Debug& getInstance();

    // One atomic load, so callers need not guard their debug lines.
    static bool isEnabled(DebugCode code);
    void setEnabled(DebugCode code, bool enabled);

    // A channel was turned on or off.
    hyRTB::SignalArg<DebugCode> sigChannel;

private:
    Debug() = default;
};

// Prints "tag: text" lines on one channel, adding the line break:
//
//     const DebugPrint print("flushEvents", DebugCode::Events);
//     print("%d events left", count);
class DebugPrint {
public:
    constexpr DebugPrint(const char* tag, DebugCode code) : m_tag(tag), m_code(code) {}

    [[gnu::format(printf, 2, 3)]] void operator()(const char* format, ...) const;

private:
    const char* m_tag;
    DebugCode m_code;
};

} // namespace zoSupport
