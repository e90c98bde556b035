#include "Sceneview/Events/Event.h"

#include "Sceneview/Events/TouchEvent.h"

namespace zoEV {

Point position(const Event& event)
{
    if (const auto* touches = dynamic_cast<const TouchEvent*>(&event)) {
        const auto touch = touches->getAnyTouch();
        return touch ? touch->getPosition() : Point();
    }
    const auto* mouse = dynamic_cast<const MouseEvent*>(&event);
    return mouse && event.getType() != EventType::MouseHover ? mouse->getPosition() : Point();
}

} // namespace zoEV
