/*
 * Judges a run of touch events against each finger gesture and answers recognised, failed or still
 * possible. All but the two-finger drag replay the whole run through a fresh TouchState on every
 * call and stop at the first event that decides; if none does, the elapsed time settles it. The
 * two-finger drag first rules out a tap or a one-finger drag, then looks for the event that shows
 * both fingers and follows that pair. Only the start index outlasts a call.
 */
#include "Sceneview/Events/Gestures/TouchGestures.h"

#include "Sceneview/Events/Gestures/TouchState.h"

#include <array>

namespace zoEV {

namespace {

using State = Gesture::State;

// What looks like a tap or a one-finger drag within this time is no two-finger drag.
constexpr double kExclusionInterval = 0.2; // s

// Feeds the run to a tracker, and after each event asks the judge, until it decides. `undecided` is
// the answer if it never does.
template <class Judge>
State replay(const Events& events, State undecided, Judge judge)
{
    TouchState tracker;
    for (size_t i = 0; i < events.size(); ++i) {
        // A run must consist of touch events and open with the start of an interaction, so no
        // gesture is recognised from the middle of a touch.
        if (!tracker.event(*events[i]) || (i == 0 && !tracker.isInteractionStart()))
            return State::Failed;
        if (const State state = judge(tracker); state != State::Possible)
            return state;
    }
    return undecided;
}

const TouchEvent* asTouchEvent(const hy::Reference<Event>& event)
{
    return dynamic_cast<const TouchEvent*>(event.get());
}

bool isAnotherGesture(const Events& events, double elapsed)
{
    // The gestures are temporaries with the exclusion interval, not the interval of the drag being
    // judged.
    const auto recognizes = [&](Gesture&& gesture) {
        return gesture.getState(events, elapsed) == State::Recognized;
    };
    return recognizes(TapTouch(kExclusionInterval)) || recognizes(DragTouch(kExclusionInterval)) ||
           recognizes(DblTapTouch(kExclusionInterval));
}

using SamplePair = std::array<HistoricalTouch, 2>;

// The samples of an event that show both fingers, oldest first and the event's own last.
std::vector<SamplePair> samplesOf(const TouchEvent& event, int id1, int id2)
{
    const auto own1 = event.find(id1);
    const auto own2 = event.find(id2);
    if (!own1 || !own2)
        return {};

    std::vector<SamplePair> samples;
    const auto& history = event.getHistoricalData();
    // A merged sample that lacks one of the fingers is skipped, since the pair is judged together.
    for (int sample = 0; history && sample < history->getNumEvents(); ++sample) {
        const HistoricalTouch* const merged1 = history->find(sample, id1);
        const HistoricalTouch* const merged2 = history->find(sample, id2);
        if (merged1 && merged2)
            samples.push_back({*merged1, *merged2});
    }
    samples.push_back({HistoricalTouch{id1, own1->getPosition(), own1->getTimestamp()},
                       HistoricalTouch{id2, own2->getPosition(), own2->getTimestamp()}});
    return samples;
}

} // namespace

State TapTouch::onGetState(const Events& events, double elapsed) const
{
    // The overdue answer counts only if the events decide nothing. A finger already lifted on the
    // spot is a tap, however late the run is judged.
    return replay(events, whenOverdue(elapsed, State::Failed), [](const TouchState& now) {
        if (now.fingers() != 1 || now.anyMoved())
            return State::Failed;
        return now.isInteractionEnd() ? State::Recognized : State::Possible;
    });
}

State DragTouch::onGetState(const Events& events, double elapsed) const
{
    return replay(events, whenOverdue(elapsed, State::Recognized), [](const TouchState& now) {
        if (now.fingers() > 1)
            return State::Failed;
        // Movement is tested before the end, so a finger whose move first shows in the lifting
        // event still drags.
        if (now.anyMoved())
            return State::Recognized;
        return now.isInteractionEnd() ? State::Failed : State::Possible;
    });
}

State PressTouch::onGetState(const Events& events, double elapsed) const
{
    return replay(events, whenOverdue(elapsed, State::Recognized), [this](const TouchState& now) {
        // The end is tested before the age: a finger whose lift is already in the run is no press,
        // however long it was held. The count of one also guarantees that begin() below has a
        // finger.
        if (now.fingers() != 1 || now.anyMoved() || now.isInteractionEnd())
            return State::Failed;
        // The finger's own timestamps can settle the press as well as the clock. With an interval
        // of 0.5, a finger down at 1.0 and reported unmoved at 1.6 has an age of 0.6 and is
        // overdue.
        return whenOverdue(now.getAge(*now.getTouches().begin()->second), State::Recognized);
    });
}

State MultiTapTouch::onGetState(const Events& events, double elapsed) const
{
    bool allWereDown = false;
    return replay(events, whenOverdue(elapsed, State::Failed), [&](const TouchState& now) {
        if (now.anyMoved() || now.fingers() > m_fingers)
            return State::Failed;
        // Fingers come and go one by one, so the full count has to be remembered. For two fingers,
        // counts of 1, 2, 1 and then the end still make a tap, while 1 and the end do not.
        allWereDown |= now.fingers() == m_fingers;
        return now.isInteractionEnd() ? recognizedIf(allWereDown) : State::Possible;
    });
}

State DblPressTouch::onGetState(const Events& events, double elapsed) const
{
    // The run is judged again from its first event on each call, so the index must not survive
    // from the call before.
    m_startIndex = -1;
    int index = 0;
    int fingers = 0;
    const State state = replay(events, State::Possible, [&](const TouchState& now) {
        fingers = now.fingers();
        if (m_startIndex < 0 && fingers == 2)
            m_startIndex = index;
        ++index;
        return fingers > 2 || now.anyMoved() || now.isInteractionEnd() ? State::Failed
                                                                       : State::Possible;
    });
    // The replay can only rule the press out. Otherwise the clock decides, by the finger count of
    // the latest event: a second finger that has gone by then no longer counts.
    return state == State::Failed ? state : whenOverdue(elapsed, recognizedIf(fingers == 2));
}

State DblDragTouch::onGetState(const Events& events, double elapsed) const
{
    if (isAnotherGesture(events, elapsed))
        return State::Failed;

    m_startIndex = -1;
    const auto* first = firstEvent<TouchEvent>(events, EventType::ScrenTouch);
    if (!first || !first->getAnyTouch() || !first->isInteractionStart())
        return State::Failed;

    // Stops at the first event with two fingers. After the loop this points to that event, or to
    // the last one if the second finger has not come.
    const TouchEvent* latest = nullptr;
    for (size_t i = 0; i < events.size() && m_startIndex < 0; ++i) {
        latest = asTouchEvent(events[i]);
        if (!latest || latest->getTouches().size() > 2)
            return State::Failed;
        if (latest->getTouches().size() == 2)
            m_startIndex = int(i);
    }
    for (const auto& [id, touch] : latest->getTouches()) {
        // The second finger must land within the interval of the first, by the touch timestamps
        // rather than by when the run is judged.
        if (isOverdue(touch->getTimestamp() - first->getAnyTouch()->getTimestamp()))
            return State::Failed;
    }

    const State state = m_startIndex < 0 ? State::Possible : followPair(events);
    // Time turns only an open verdict into a failure; a drag already found stands.
    return state == State::Possible && elapsed >= getRecognitionInterval() ? State::Failed : state;
}

State DblDragTouch::followPair(const Events& events) const
{
    // Needs a start index that points to an event with exactly two touches, so that begin and
    // rbegin are different fingers.
    const Touches& pair = asTouchEvent(events[m_startIndex])->getTouches();
    const Touch& start1 = *pair.begin()->second;
    const Touch& start2 = *pair.rbegin()->second;

    for (size_t i = m_startIndex + 1; i < events.size(); ++i) {
        const TouchEvent* const event = asTouchEvent(events[i]);
        if (!event || event->getTouches().size() != 2)
            return State::Failed;
        for (const auto& [now1, now2] : samplesOf(*event, start1.getID(), start2.getID())) {
            // Time is checked before movement in each sample, so a late move fails. With an
            // interval of 0.3 and a start at 2.0, a merged sample that moved at 2.2 is recognised
            // even if the event's own sample is from 2.4.
            if (isOverdue(now1.timestamp - start1.getTimestamp()) ||
                isOverdue(now2.timestamp - start2.getTimestamp()))
                return State::Failed;
            if (!withinThreshold(now1.position, start1.getPosition()) ||
                !withinThreshold(now2.position, start2.getPosition()))
                return State::Recognized;
        }
    }
    return State::Possible;
}

} // namespace zoEV
