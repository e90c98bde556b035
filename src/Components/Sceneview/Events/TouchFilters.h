// For clients: follow the one or two fingers of a drag through the events of an interaction. A
// filter follows one drag, and nothing after it until it is reset.
#pragma once

#include "Sceneview/Events/TouchEvent.h"

namespace zoEV {

class TouchFilter {
public:
    enum class State {
        Idle,    // Nothing is followed in this event.
        Started, // The fingers were taken up from this event.
        Moving,
        Ended // A followed finger is done or missing.
    };

    State getState() const { return m_state; }

protected:
    // The touches to look at; null when the event is of another kind or the drag is over.
    const TouchEvent* advance(const Event& event);
    // Moves on to the finger's state in the event. False when it is done or missing.
    static bool follow(hy::Reference<Touch>& touch, const TouchEvent& event);

    State m_state = State::Idle;

private:
    bool m_done = false;
};

// Takes up a single finger as it comes down.
class DragTouchFilter : public TouchFilter {
public:
    void event(const Event& event);
    void reset() { *this = {}; }

    const hy::Reference<Touch>& getTouch() const { return m_touch; }

private:
    hy::Reference<Touch> m_touch;
};

// Takes up the first event with exactly two fingers.
class DblDragTouchFilter : public TouchFilter {
public:
    void event(const Event& event);
    void reset() { *this = {}; }

    // In the order of their ids; null while idle.
    hy::Reference<Touch> getTouch1() const { return m_state == State::Idle ? nullptr : m_touch1; }
    hy::Reference<Touch> getTouch2() const { return m_state == State::Idle ? nullptr : m_touch2; }

private:
    hy::Reference<Touch> m_touch1;
    hy::Reference<Touch> m_touch2;
};

} // namespace zoEV
