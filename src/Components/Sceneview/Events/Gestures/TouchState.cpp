/*
 * Keeps copies of the touches in the latest event, in the one before and at each finger's origin,
 * and measures movement and time between them. Feeding an event shifts the current touches to the
 * previous ones and rebuilds the origins from the fingers present, so absent fingers drop out.
 */
#include "Sceneview/Events/Gestures/TouchState.h"

#include "Sceneview/Events/Gestures/Gesture.h"

namespace zoEV {

namespace {

// The same finger among the others, or else itself.
const Touch& counterpart(const Touches& others, const Touch& touch)
{
    // Falling back on the touch itself makes its age and interval come out as 0.
    const auto found = others.find(touch.getID());
    return found == others.end() ? touch : *found->second;
}

} // namespace

bool TouchState::event(const Event& event)
{
    const auto* touches = dynamic_cast<const TouchEvent*>(&event);
    if (!touches)
        return false;
    // This must precede the rebuilding below. If a second finger joins at 1.3, a first finger down
    // since 1.0 finds no old origin and starts again from its touch in this event.
    if (touches->isInteractionChange())
        reset();

    m_previous = std::exchange(m_current, {});
    const Touches origins = std::exchange(m_origins, {});
    for (const auto& [id, touch] : touches->getTouches()) {
        const bool isNew = touch->getPhase() == TouchPhase::TouchBegan;
        m_origins[id] = (isNew ? *touch : counterpart(origins, *touch)).clone();
        m_current[id] = touch->clone();
    }
    m_interactionStart = touches->isInteractionStart();
    m_interactionEnd = touches->isInteractionEnd();
    return true;
}

void TouchState::reset()
{
    // The current and previous touches stay, so getInterval() still works across a change of
    // fingers.
    m_origins.clear();
    m_interactionStart = m_interactionEnd = false;
}

bool TouchState::anyMoved() const
{
    return std::any_of(m_current.begin(), m_current.end(),
                       [this](const auto& finger) { return hasMoved(*finger.second); });
}

bool TouchState::hasMoved(const Touch& touch) const
{
    // Measures the distance from the origin, not the path: a finger that has returned does not
    // count as moved.
    return !withinThreshold(touch.getPosition(), getOrigin(touch));
}

Point TouchState::getOrigin(const Touch& touch) const
{
    return counterpart(m_origins, touch).getPosition();
}

double TouchState::getAge(const Touch& touch) const
{
    return touch.getTimestamp() - counterpart(m_origins, touch).getTimestamp();
}

double TouchState::getInterval(const Touch& touch) const
{
    return touch.getTimestamp() - counterpart(m_previous, touch).getTimestamp();
}

} // namespace zoEV
