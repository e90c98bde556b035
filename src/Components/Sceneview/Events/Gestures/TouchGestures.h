// The recognisers of the touch screen. Dbl, Trpl and Multi count fingers, not repeats.
#pragma once

#include "Sceneview/Events/Gestures/Gesture.h"

namespace zoEV {

// One finger put down and lifted on the spot.
class TapTouch : public Gesture {
public:
    explicit TapTouch(double interval) : Gesture(InteractionType::TapTouch, interval) {}

private:
    State onGetState(const Events& events, double elapsed) const override;
};

// One finger moved, or held for longer than the interval.
class DragTouch : public Gesture {
public:
    explicit DragTouch(double interval) : Gesture(InteractionType::DragTouch, interval) {}

private:
    State onGetState(const Events& events, double elapsed) const override;
};

// One finger held on the spot for longer than the interval.
class PressTouch : public Gesture {
public:
    explicit PressTouch(double interval) : Gesture(InteractionType::PressTouch, interval) {}

private:
    State onGetState(const Events& events, double elapsed) const override;
};

// Two fingers held on the spot when the interval ends.
class DblPressTouch : public Gesture {
public:
    explicit DblPressTouch(double interval) : Gesture(InteractionType::DblPressTouch, interval) {}

private:
    State onGetState(const Events& events, double elapsed) const override;
};

// Two fingers, both down and one of them moving within the interval.
class DblDragTouch : public Gesture {
public:
    explicit DblDragTouch(double interval) : Gesture(InteractionType::DblDragTouch, interval) {}

private:
    State onGetState(const Events& events, double elapsed) const override;
    // Judges the events after the one at startIndex().
    State followPair(const Events& events) const;
};

// Exactly so many fingers down together, and all lifted on the spot.
class MultiTapTouch : public Gesture {
public:
    MultiTapTouch(InteractionType interaction, int taps, double interval)
        : Gesture(interaction, interval), m_fingers(taps)
    {}

private:
    State onGetState(const Events& events, double elapsed) const override;

    int m_fingers;
};

class DblTapTouch : public MultiTapTouch {
public:
    explicit DblTapTouch(double interval) : MultiTapTouch(InteractionType::DblTapTouch, 2, interval)
    {}
};

class TrplTapTouch : public MultiTapTouch {
public:
    explicit TrplTapTouch(double interval)
        : MultiTapTouch(InteractionType::TrplTapTouch, 3, interval)
    {}
};

} // namespace zoEV
