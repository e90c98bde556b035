// A host whose clock moves only when a test moves it.
#pragma once

#include "Sceneview/Timers/Timers.h"
#include "Trellis/Services/CallInfo.h"

#include <set>

namespace zoEV {

// Counts the calls instead of scheduling anything, so a start that has no matching stop shows up
// as running.
struct CountingScheduler : FunctionScheduler {
    void startExecution() override { ++starts; }
    void stopExecution() override { ++stops; }
    bool running() const { return starts > stops; }

    int starts = 0;
    int stops = 0;
};

class ManualTime : public Timers {
public:
    ManualTime()
        : Timers(std::make_unique<CountingScheduler>(), std::make_unique<CountingScheduler>())
    {}

    double now() const { return m_now; }
    size_t armedTimers() const { return m_armed->size(); }
    CountingScheduler& animation() const
    {
        // The cast holds because the constructor passes in a CountingScheduler.
        return static_cast<CountingScheduler&>(*animScheduler());
    }

    // Fires the timers that fall due on the way.
    void advance(double seconds)
    {
        const double end = m_now + seconds;
        while (!m_armed->empty() && m_armed->begin()->first <= end) {
            // The entry is copied and erased before the signal goes out, so the timer fires once
            // and its callback may add or destroy timers. The clock stands at the due time
            // meanwhile: a one second timer created by a callback at 2 is due at 3, and still
            // fires in this call if the end is 3 or later.
            const auto [due, timer] = *m_armed->begin();
            m_armed->erase(m_armed->begin());
            m_now = due;
            timer->sigTimer.send(timer);
        }
        m_now = end;
    }

private:
    using Armed = std::set<std::pair<double, Timer*>>;

    struct ArmedTimer : Timer {
        ArmedTimer(double timeout, double now, std::shared_ptr<Armed> all)
            : Timer(timeout), due(now + timeout), armed(std::move(all))
        {
            armed->emplace(due, this);
        }
        // Does nothing if the timer has fired, since advance has then erased the entry.
        ~ArmedTimer() override { armed->erase({due, this}); }

        double due;
        // Shared, so that a timer which outlives the host can still remove itself.
        std::shared_ptr<Armed> armed;
    };

    std::unique_ptr<Timer> onCreate(double timeout) override
    {
        return std::make_unique<ArmedTimer>(timeout, m_now, m_armed);
    }

    double m_now = 0;
    std::shared_ptr<Armed> m_armed = std::make_shared<Armed>();
    hyOS::StopWatch::ClockOverride m_clock{[this] { return m_now; }};
    zoSupport::Published<Timers> m_published{*this};
};

} // namespace zoEV
