#include "Sceneview/Events/Gestures/Gesture.h"

#include "Trellis/Environment.h"

namespace zoEV {

Gesture::State Gesture::getState(const Events& events, double elapsed)
{
    if (m_state == State::Possible)
        m_state = onGetState(events, elapsed);
    return m_state;
}

void Gesture::resetState()
{
    m_state = State::Possible;
    m_startIndex = 0;
}

const char* asString(Gesture::State state)
{
    constexpr const char* kNames[] = {"possible", "recognized", "failed"};
    return size_t(state) < std::size(kNames) ? kNames[size_t(state)] : nullptr;
}

bool withinThreshold(const Point& a, const Point& b)
{
    return hyLinear::equivalent(a.asPoint2(), b.asPoint2(), zoSupport::getMovingGestureThreshold());
}

} // namespace zoEV
