/*
 * Keeps the debug channels as one atomic 64-bit mask, filled from the environment at its first
 * use, and writes plain and debug lines to standard output. A debug line checks its channel's bit
 * before any text is formatted.
 */
#include "Trellis/Debug.h"

#include "Keel/String.h"
#include "Trellis/Environment.h"

#include <atomic>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <sstream>

namespace zoSupport {

namespace {

constexpr unsigned kChannelCount = 64;

uint64_t channelBit(unsigned code)
{
    // Shifting by 64 or more is undefined, so such a code gets no bit and reads as off.
    return code < kChannelCount ? uint64_t{1} << code : 0;
}

uint64_t channelsFromEnvironment()
{
    const char* codes = env(EnvCode::DebugCodes);
    std::istringstream list(codes ? codes : "");
    uint64_t channels = 0;
    // ignore() skips the one character after a number, so "23,24" sets bits 23 and 24. Text that
    // is not a number ends the list.
    for (unsigned code = 0; list >> code; list.ignore())
        channels |= channelBit(code);
    return channels;
}

std::atomic<uint64_t>& enabledChannels()
{
    static std::atomic<uint64_t> channels(channelsFromEnvironment());
    return channels;
}

void print(const std::string& text)
{
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

} // namespace

void zo_printf(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    print(hyString::vformat(format, arguments));
    va_end(arguments);
}

Debug& Debug::getInstance()
{
    static Debug instance;
    return instance;
}

bool Debug::isEnabled(DebugCode code)
{
    return enabledChannels().load(std::memory_order_relaxed) &
           channelBit(static_cast<unsigned>(code));
}

void Debug::setEnabled(DebugCode code, bool enabled)
{
    // Listeners hear of real changes only.
    if (enabled == isEnabled(code))
        return;
    enabledChannels() ^= channelBit(static_cast<unsigned>(code));
    sigChannel.send(code);
}

void DebugPrint::operator()(const char* format, ...) const
{
    if (!Debug::isEnabled(m_code))
        return;
    va_list arguments;
    va_start(arguments, format);
    print(std::string(m_tag) + ": " + hyString::vformat(format, arguments) + "\n");
    va_end(arguments);
}

} // namespace zoSupport
