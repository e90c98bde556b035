// The library's notion of time passing, without an event loop of its own: the host derives from
// Timer, Timers and FunctionScheduler, and publishes its Timers as a service under that class.
#pragma once

#include "Keel/OS/StopWatch.h"
#include "Sceneview/Timers/FunctionScheduler.h"

namespace zoEV {

// Armed from its creation; destroying it cancels it.
class Timer {
public:
    explicit Timer(double timeout);
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;
    virtual ~Timer() = default;

    // For scripts. The host gives them their meaning.
    virtual void start() {}
    virtual void stop() {}

    double getTimeout() const { return m_timeout; }
    double getElapsed() const { return m_sinceCreation.check(); }
    // The domain that was published when the timer was made, or null.
    zoSupport::Domain* getDomain() const { return m_domain; }

    // A handler may destroy the timer, so the host must not touch it after sending.
    hyRTB::SignalArg<Timer*> sigTimer;

private:
    hyOS::StopWatch m_sinceCreation;
    double m_timeout; // s
    zoSupport::Domain* m_domain;
};

class Timers {
public:
    Timers(std::unique_ptr<FunctionScheduler> idle, std::unique_ptr<FunctionScheduler> anim)
        : m_idleScheduler(std::move(idle)), m_animScheduler(std::move(anim))
    {}
    virtual ~Timers() = default;

    // In seconds.
    std::unique_ptr<Timer> create(double timeout) { return onCreate(timeout); }
    // For callers that cannot own a timer. It lives as long as this object.
    Timer* createUnowned(double timeout)
    {
        return m_unownedTimers.emplace_back(create(timeout)).get();
    }

    FunctionScheduler* idleScheduler() const { return m_idleScheduler.get(); }
    FunctionScheduler* animScheduler() const { return m_animScheduler.get(); }

protected:
    virtual std::unique_ptr<Timer> onCreate(double timeout) = 0;

private:
    std::unique_ptr<FunctionScheduler> m_idleScheduler;
    std::unique_ptr<FunctionScheduler> m_animScheduler;
    std::vector<std::unique_ptr<Timer>> m_unownedTimers;
};

} // namespace zoEV
