/*
 * Runs the shared clock and decides whether frames are still needed. Creating an interval installs
 * the scheduler function, each frame advances the time and signals the watchers, and postUpdate()
 * removes the function once everything rests.
 */
#include "Sceneview/Animation/Manager.h"

#include "Sceneview/Animation/Interval.h"
#include "Sceneview/Animation/Trace.h"
#include "Sceneview/Timers/Timers.h"
#include "Trellis/Services/CallInfo.h"

namespace zoANM {

void Manager::preUpdate()
{
    // Cleared before the signal, so that a needsUpdate() from a handler, such as a watcher that
    // has just ended, lasts until postUpdate().
    m_needsUpdate = false;
    advanceClock();
    trace(__func__)("Anim time %.02f", m_frameTime);
    sigPreUpdate.send();
}

bool Manager::preExecute()
{
    trace(__func__)("Anim preExecute");
    sigPreExecute.send();
    return sigPreExecute.hasConnections();
}

bool Manager::postUpdate()
{
    m_needsUpdate = m_needsUpdate || anyDynamic(m_intervals);
    if (m_needsUpdate) {
        trace(__func__)("Anim postUpdate - needs update");
        return true;
    }
    trace(__func__)("Anim postUpdate - static");
    if (m_function) {
        trace(__func__)("Anim function deleted");
        m_function.reset();
    }
    return false;
}

void Manager::intervalCreated(Interval* interval)
{
    trace(__func__)("Anim interval created (starting %.02f for %.02f)", interval->startTime(),
                    interval->duration());
    m_intervals.insert(interval);
    sigIntervalCreated.send(interval);

    // One function serves all intervals. Without the timers service the interval is still tracked,
    // but no function asks for frames.
    auto* timers = zoSupport::ci().find<zoEV::Timers>();
    if (m_function || !timers)
        return;
    trace(__func__)("Anim function created");
    m_function = timers->animScheduler()->createFunction();
    m_function->sigExecute.addCallback([this](auto*) { onAnim(); });
}

void Manager::intervalDestroyed(Interval* interval)
{
    trace(__func__)("Anim interval destroyed");
    // Sent while the interval is still registered, so watchers can drop their pointers to it.
    sigIntervalDestroyed.send(interval);
    m_intervals.erase(interval);
}

void Manager::advanceClock()
{
    // Moves the time since the last frame into the frame time, then restarts the watch, so
    // currentTime() does not count it twice.
    m_frameTime += m_sinceFrame.clear();
    m_sinceFrame.start();
}

void Manager::onAnim()
{
    advanceClock();
    trace(__func__)("Anim func at time %.02f", m_frameTime);
}

} // namespace zoANM
