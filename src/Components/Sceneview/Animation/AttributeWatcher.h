// One animation: it collects the intervals that are made while it watches, and signals each frame
// until all of them have come to rest. Hold it by reference; it does not hold its intervals.
#pragma once

#include "Keel/Signal.h"

#include <set>

namespace zoANM {

class Interval;
class Manager;

class AttributeWatcher : public hy::ReferenceCount {
public:
    explicit AttributeWatcher(Manager& manager);
    AttributeWatcher(const AttributeWatcher&) = delete;
    AttributeWatcher& operator=(const AttributeWatcher&) = delete;

    // Collects new intervals from now on, with `clear` in place of those that it has.
    void start(bool clear);
    // Collects no more. The animation of those that it has goes on.
    void stop() { m_created.disconnect(); }
    // Drops its intervals and collects no more.
    void clear();

    // The last frame of an animation sends only the second, so set the final values there.
    hyRTB::SignalArg<AttributeWatcher*>& onAnimateSignal() { return m_onAnimate; }
    hyRTB::SignalArg<AttributeWatcher*>& onAnimationEndedSignal() { return m_onAnimationEnded; }

private:
    void onIntervalCreated(Interval* interval);
    void onIntervalDestroyed(Interval* interval);
    void onMgrUpdated();
    void onMgrExecuted();

    Manager& m_manager;
    std::set<Interval*> m_intervals;
    hyRTB::SignalArg<AttributeWatcher*> m_onAnimate;
    hyRTB::SignalArg<AttributeWatcher*> m_onAnimationEnded;
    hyRTB::Connection m_updated;
    hyRTB::Connection m_executed;
    hyRTB::Connection m_created;
    hyRTB::SignalClient m_client;
};

} // namespace zoANM
