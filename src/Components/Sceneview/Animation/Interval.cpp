/*
 * Computes an interval's value from the manager's frame time on demand, so nothing has to be
 * stepped. Each interval reports its creation and destruction to the manager.
 */
#include "Sceneview/Animation/Interval.h"

#include "Sceneview/Animation/Manager.h"

#include <algorithm>
#include <cmath>

namespace zoANM {

Interval::Interval(Manager& manager, double duration, bool cyclic)
    : m_manager(manager), m_startTime(manager.currentTime()), m_duration(duration), m_cyclic(cyclic)
{
    manager.intervalCreated(this);
}

Interval::~Interval()
{
    m_manager.intervalDestroyed(this);
}

void Interval::reverse()
{
    if (!dynamic())
        return;
    // Mirrors the elapsed time so the value does not jump. With start 0, duration 10 and frame
    // time 3, the value is 0.3; the new start is -4, progress is 0.7, and reversed that is 0.3
    // again.
    m_startTime = 2 * m_manager.frameTime() - m_startTime - m_duration;
    m_reverse = !m_reverse;
}

double Interval::evaluate() const
{
    return m_reverse ? 1 - progress() : progress();
}

bool Interval::dynamic() const
{
    return m_cyclic || m_startTime + m_duration > m_manager.frameTime();
}

double Interval::progress() const
{
    const double elapsed = m_manager.frameTime() - m_startTime;
    if (m_cyclic)
        return m_duration == 0 ? 1 : std::fmod(elapsed, m_duration) / m_duration;
    // The start comes from currentTime(), which can be ahead of the frame time until the next
    // frame.
    if (elapsed < 0)
        return 0;
    // Being dynamic here implies a duration above the elapsed time, so a duration of 0 gives 1
    // without a division.
    return dynamic() ? elapsed / m_duration : 1;
}

bool anyDynamic(const std::set<Interval*>& intervals)
{
    return std::any_of(intervals.begin(), intervals.end(),
                       [](const Interval* interval) { return interval->dynamic(); });
}

} // namespace zoANM
