/*
 * Starts a timer's stopwatch on creation and notes which domain is published then.
 */
#include "Sceneview/Timers/Timers.h"

#include "Trellis/Services/CallInfo.h"
#include "Trellis/Services/Domain.h"

namespace zoEV {

Timer::Timer(double timeout)
    : m_timeout(timeout), m_domain(zoSupport::ci().find<zoSupport::Domain>())
{
    m_sinceCreation.start();
}

} // namespace zoEV
