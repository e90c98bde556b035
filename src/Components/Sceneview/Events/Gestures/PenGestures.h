// The recognisers of the pen. They judge its merged samples too, by their own timestamps.
#pragma once

#include "Sceneview/Events/Gestures/Gesture.h"

namespace zoEV {

// Put down and lifted on the spot, within the interval.
class TapPen : public Gesture {
public:
    explicit TapPen(double interval) : Gesture(InteractionType::TapPen, interval) {}

private:
    State onGetState(const Events& events, double elapsed) const override;
};

// Put down and moved, or heard from again after the interval. A silent pen stays possible.
class DragPen : public Gesture {
public:
    explicit DragPen(double interval) : Gesture(InteractionType::DragPen, interval) {}

private:
    State onGetState(const Events& events, double elapsed) const override;
};

// Held on the spot for longer than the interval.
class PressPen : public Gesture {
public:
    explicit PressPen(double interval) : Gesture(InteractionType::PressPen, interval) {}

private:
    State onGetState(const Events& events, double elapsed) const override;
};

} // namespace zoEV
