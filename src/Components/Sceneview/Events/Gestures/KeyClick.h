// Recognises the press of one of a set of keys, at once.
#pragma once

#include "Keel/Containers.h"
#include "Sceneview/Events/Gestures/Gesture.h"

namespace zoEV {

class KeyClick : public Gesture {
public:
    explicit KeyClick(hy::set<KeyCode> keys)
        : Gesture(InteractionType::Keyboard, 0), m_keys(std::move(keys))
    {}

private:
    State onGetState(const Events& events, double) const override
    {
        const auto* press = firstEvent<KeyEvent>(events, EventType::KeyPress);
        return recognizedIf(press && m_keys.count(press->getKeyCode()) > 0);
    }

    std::set<KeyCode> m_keys;
};

} // namespace zoEV
