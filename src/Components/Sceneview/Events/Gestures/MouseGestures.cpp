#include "Sceneview/Events/Gestures/MouseGestures.h"

namespace zoEV {

namespace {

bool isNear(const Event& event, const MouseEvent& press)
{
    return withinThreshold(position(event), press.getPosition());
}

} // namespace

Gesture::State ClickMouse::onGetState(const Events& events, double elapsed) const
{
    const auto* press = firstEvent<MouseEvent>(events, EventType::MouseButtonPress);
    if (!press || isOverdue(elapsed))
        return State::Failed;

    for (size_t i = 1; i < events.size(); ++i) {
        const Event& event = *events[i];
        if (event.getType() == EventType::MouseMove && !isNear(event, *press))
            return State::Failed;
        if (event.getType() == EventType::MouseButtonRelease && isNear(event, *press) &&
            static_cast<const MouseEvent&>(event).getButton() == press->getButton())
            return State::Recognized;
    }
    return State::Possible;
}

Gesture::State DragMouse::onGetState(const Events& events, double elapsed) const
{
    const auto* press = firstEvent<MouseEvent>(events, EventType::MouseButtonPress);
    if (!press)
        return State::Failed;
    if (isOverdue(elapsed))
        return State::Recognized;

    for (size_t i = 1; i < events.size(); ++i) {
        const EventType type = events[i]->getType();
        const bool moved = !isNear(*events[i], *press);
        if (type == EventType::MouseButtonRelease)
            return recognizedIf(moved);
        if (moved && (type == EventType::MouseMove || type == EventType::MouseButtonPress))
            return State::Recognized;
    }
    return State::Possible;
}

Gesture::State PressMouse::onGetState(const Events& events, double elapsed) const
{
    const auto* press = firstEvent<MouseEvent>(events, EventType::MouseButtonPress);
    if (!press)
        return State::Failed;

    for (size_t i = 1; i < events.size(); ++i) {
        const Event& event = *events[i];
        if (event.getType() == EventType::MouseButtonRelease)
            return recognizedIf(isOverdue(elapsed));
        if (event.getType() != EventType::MouseMove || !isNear(event, *press))
            return State::Failed;
    }
    return whenOverdue(elapsed, State::Recognized);
}

} // namespace zoEV
