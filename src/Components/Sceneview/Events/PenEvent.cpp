/*
 * Translates pen input into left-button mouse events, and makes the PenUp that ends a contact
 * early.
 */
#include "Sceneview/Events/PenEvent.h"

namespace zoEV {

namespace {

EventType mouseTypeFor(EventType penType)
{
    switch (penType) {
    case EventType::PenDown:
        return EventType::MouseButtonPress;
    case EventType::PenMove:
        return EventType::MouseMove;
    case EventType::PenUp:
        return EventType::MouseButtonRelease;
    default:
        return EventType::MouseMotion;
    }
}

} // namespace

hy::Reference<MouseEvent> PenEvent::asMouseEvent() const
{
    // The mask tells what is down after the event: a PenUp becomes a left-button release with
    // nothing held.
    const int held = isInContact() ? ButtonLeft : 0;
    return hy::make<MouseEvent>(mouseTypeFor(getType()), ButtonLeft, held, 0, 0, m_position,
                                m_timestamp);
}

hy::Reference<Event> PenEvent::onCreateInteractionEnd() const
{
    // A hovering or lifted pen has nothing to end.
    if (!isInContact())
        return nullptr;
    // The end repeats the last position and time but leaves out the merged samples, which belong
    // to the event before.
    return hy::make<PenEvent>(EventType::PenUp, m_position, m_timestamp, m_pressure, m_erase);
}

} // namespace zoEV
