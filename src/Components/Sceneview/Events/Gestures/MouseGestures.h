// The recognisers of the mouse.
#pragma once

#include "Sceneview/Events/Gestures/Gesture.h"

namespace zoEV {

// A button pressed and released on the spot, within the interval.
class ClickMouse : public Gesture {
public:
    explicit ClickMouse(double interval) : Gesture(InteractionType::ClickMouse, interval) {}

private:
    State onGetState(const Events& events, double elapsed) const override;
};

// A button pressed and then moved, or held for longer than the interval.
class DragMouse : public Gesture {
public:
    explicit DragMouse(double interval) : Gesture(InteractionType::DragMouse, interval) {}

private:
    State onGetState(const Events& events, double elapsed) const override;
};

// A button held on the spot for longer than the interval.
class PressMouse : public Gesture {
public:
    explicit PressMouse(double interval) : Gesture(InteractionType::PressMouse, interval) {}

private:
    State onGetState(const Events& events, double elapsed) const override;
};

} // namespace zoEV
