/*
 * Runs each drag as a small state machine that takes one step per event. advance() sets the state
 * back to Idle, then the filter either takes up new fingers or looks up the ones it holds by id.
 */
#include "Sceneview/Events/TouchFilters.h"

#include "Sceneview/Events/Trace.h"

namespace zoEV {

const TouchEvent* TouchFilter::advance(const Event& event)
{
    // Ended lasts for one event. The next call turns it into m_done, which shuts out all later
    // events until a reset.
    m_done |= std::exchange(m_state, State::Idle) == State::Ended;
    return m_done ? nullptr : dynamic_cast<const TouchEvent*>(&event);
}

bool TouchFilter::follow(hy::Reference<Touch>& touch, const TouchEvent& event)
{
    // A missing finger leaves the reference null. Its id is not read again, because the state
    // becomes Ended and advance() then returns null.
    touch = event.find(touch->getID());
    return touch && !touch->isDone();
}

void DragTouchFilter::event(const Event& event)
{
    const TouchEvent* const touches = advance(event);
    if (!touches)
        return;
    if (m_touch) {
        m_state = follow(m_touch, *touches) ? State::Moving : State::Ended;
    } else if (touches->getTouches().size() == 1 &&
               touches->getAnyTouch()->getPhase() == TouchPhase::TouchBegan) {
        m_touch = touches->getAnyTouch();
        m_state = State::Started;
    }
}

void DblDragTouchFilter::event(const Event& event)
{
    if (m_state == State::Ended)
        trace(__func__)("DblDragTouchFilter Done");
    const TouchEvent* const touches = advance(event);
    if (!touches)
        return;

    const Touches& fingers = touches->getTouches();
    if (m_touch1) {
        // Both calls are made before the test, since && alone would skip the second finger once
        // the first is done.
        const bool firstIsDown = follow(m_touch1, *touches);
        const bool secondIsDown = follow(m_touch2, *touches);
        m_state = firstIsDown && secondIsDown ? State::Moving : State::Ended;
        if (m_state == State::Ended)
            trace(__func__)("DblDragTouchFilter Ended");
    } else if (fingers.size() == 2) {
        m_touch1 = fingers.begin()->second;
        m_touch2 = fingers.rbegin()->second;
        m_state = State::Started;
        trace(__func__)("DblDragTouchFilter Started");
    } else {
        trace(__func__)("DblDragTouchFilter Invalid");
    }
}

} // namespace zoEV
