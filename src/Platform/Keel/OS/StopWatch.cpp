/*
 * Adds up running time in seconds: a running watch reports its banked total plus the clock's
 * advance since it was started. All watches read one replaceable clock.
 */
#include "Keel/OS/StopWatch.h"

#include <chrono>
#include <utility>

namespace hyOS {
namespace {

std::function<double()>& currentClock()
{
    static std::function<double()> clock = [] {
        const auto now = std::chrono::steady_clock::now();
        return std::chrono::duration<double>(now.time_since_epoch()).count();
    };
    return clock;
}

} // namespace

double StopWatch::start()
{
    // Starting twice keeps the first start time, so no running time is lost.
    if (m_running)
        return check();
    m_startTime = currentClock()();
    m_running = true;
    return m_accumulated;
}

double StopWatch::stop()
{
    // Must come before the flag is cleared: 1 s banked, started at 10, stopped at 12.5 gives 3.5.
    m_accumulated = check();
    m_running = false;
    return m_accumulated;
}

double StopWatch::check() const
{
    return m_running ? m_accumulated + (currentClock()() - m_startTime) : m_accumulated;
}

double StopWatch::clear()
{
    stop();
    return std::exchange(m_accumulated, 0.0);
}

StopWatch::ClockOverride::ClockOverride(std::function<double()> seconds)
    : m_previous(std::exchange(currentClock(), std::move(seconds)))
{}

StopWatch::ClockOverride::~ClockOverride()
{
    // Nested overrides must therefore end in reverse order.
    currentClock() = std::move(m_previous);
}

} // namespace hyOS
