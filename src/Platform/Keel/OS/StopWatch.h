// Adds up the time between starts and stops, on a clock that never goes back.
#pragma once

#include <functional>

namespace hyOS {

// Every operation returns the seconds accumulated up to the call.
class StopWatch {
public:
    double start();
    double stop();
    double check() const;

    // Stops the watch and sets it to zero.
    double clear();

    bool running() const { return m_running; }

    // While it lives, all stop watches read `seconds` in place of the real clock. Make and destroy
    // it when no other thread is using a watch.
    class ClockOverride {
    public:
        explicit ClockOverride(std::function<double()> seconds);
        ClockOverride(const ClockOverride&) = delete;
        ClockOverride& operator=(const ClockOverride&) = delete;
        ~ClockOverride();

    private:
        std::function<double()> m_previous;
    };

private:
    double m_accumulated = 0.0; // s, up to the last stop
    double m_startTime = 0.0;   // s
    bool m_running = false;
};

} // namespace hyOS
