// The one animation clock. While anything animates it keeps a function in the animation scheduler,
// so that the host produces frames; each frame is preUpdate(), preExecute(), postUpdate(). The host
// publishes it as a service, and it outlives every interval and watcher.
#pragma once

#include "Keel/OS/StopWatch.h"
#include "Sceneview/Timers/FunctionScheduler.h"

#include <set>

namespace zoANM {

class Interval;

class Manager {
public:
    Manager() { m_sinceFrame.start(); }
    Manager(const Manager&) = delete;
    Manager& operator=(const Manager&) = delete;

    // In seconds. The frame time stands still between frames, so that all values of a frame agree.
    double frameTime() const { return m_frameTime; }
    double currentTime() const { return m_frameTime + m_sinceFrame.check(); }

    // Advances the frame time.
    void preUpdate();
    // Lets the watchers animate. False when none is listening.
    bool preExecute();
    // True when another frame is needed.
    bool postUpdate();
    // Asks for one more frame, even if nothing moves.
    void needsUpdate() { m_needsUpdate = true; }

    // Intervals call these themselves.
    void intervalCreated(Interval* interval);
    void intervalDestroyed(Interval* interval);

    hyRTB::SignalBase sigPreUpdate;
    hyRTB::SignalBase sigPreExecute;
    hyRTB::SignalArg<Interval*> sigIntervalCreated;
    hyRTB::SignalArg<Interval*> sigIntervalDestroyed;

private:
    void advanceClock();
    void onAnim();

    double m_frameTime = 0; // s
    hyOS::StopWatch m_sinceFrame;
    std::set<Interval*> m_intervals;
    std::unique_ptr<zoEV::ScheduledFunction> m_function; // Null while nothing animates.
    bool m_needsUpdate = false;
};

} // namespace zoANM
