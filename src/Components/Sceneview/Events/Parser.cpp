/*
 * Buffers input events until the gestures agree on an interaction, then signals its start, its
 * progress and its end. Each event passes through add(), which updates what is held, asks the
 * gestures while the state is pending, and flushes the buffer. A timer asks them again when no
 * events arrive, since some gestures are decided by time alone. Receivers take the events from the
 * buffer during sigParsed and read the state and the interaction then, because the reset after the
 * end clears both.
 */
#include "Sceneview/Events/Parser.h"

#include "Sceneview/Events/TouchEvent.h"
#include "Sceneview/Events/Trace.h"

namespace zoEV {

namespace {

// A verdict that depends on time alone can come about this much late.
constexpr double kPollPeriod = 0.05; // s

} // namespace

void Parser::pushFrontGesture(hy::Reference<Gesture> gesture)
{
    trace(__func__)("EventParser: pushing client gesture");
    m_gestures.push_front(std::move(gesture));
}

void Parser::pushBackGesture(hy::Reference<Gesture> gesture)
{
    trace(__func__)("EventParser: pushing client gesture");
    m_gestures.push_back(std::move(gesture));
}

void Parser::removeGesture(const hy::Reference<Gesture>& gesture)
{
    trace(__func__)("EventParser: removing client gesture");
    m_gestures.remove(gesture);
    // It misses the reset at the end of this run, and may be installed again.
    if (gesture)
        gesture->resetState();
}

double Parser::maxGestureInterval() const
{
    double longest = 0;
    for (const auto& gesture : m_gestures)
        longest = std::max(longest, gesture->getRecognitionInterval());
    return longest;
}

void Parser::resetGestureStates()
{
    for (const auto& gesture : m_gestures)
        gesture->resetState();
}

bool Parser::add(const Event& event)
{
    // What is held is followed even while events are dropped; otherwise the release that ends the
    // failed state would be missed.
    if (noteEvent(event))
        sigInputBegan.send(event);

    if (m_state == State::Failed) {
        // The event that releases the last input is itself dropped; the next one opens a new run.
        if (!trackingInput())
            m_state = State::Pending;
        m_lastEvent = nullptr;
        return false;
    }

    // The buffer keeps a copy, since events may wait there long after the caller's own is gone.
    m_lastEvent = event.clone();
    m_events.push_back(m_lastEvent);
    if (m_state != State::Pending) {
        flushEvents(false);
        return true;
    }

    trace(__func__)("EventParser: InteractionPending (%d events)", int(m_events.size()));
    if (m_events.size() == 1)
        beginRun();
    // An undecided event returns true as well: it is held back, not dropped.
    const bool failed = recognize() == Gesture::State::Failed;
    flushEvents(failed);
    return !failed;
}

void Parser::cancelInteraction()
{
    if (m_lastEvent && (m_state == State::Pending || m_state == State::InProgress)) {
        // The made-up end goes through add() like real input, so it also clears the held finger or
        // pen and is reported in the usual way.
        if (const auto end = m_lastEvent->createInteractionEnd())
            add(*end);
    }
    m_lastEvent = nullptr;
}

void Parser::cancelGestures()
{
    // Buffered events are kept, and the next add() reports the oldest of them as the start.
    m_state = State::Started;
    m_timer.reset();
}

void Parser::reset(bool failed)
{
    trace(__func__)("EventParser: reset");
    m_timer.reset();
    m_sinceFirstEvent.clear();
    m_state = failed ? State::Failed : State::Pending;
    m_interaction = InteractionType::Undecided;
    m_lastEvent = nullptr;
    m_events.clear();
    resetGestureStates();
}

bool Parser::noteEvent(const Event& event)
{
    // The casts below rely on the event type alone to tell the class.
    switch (event.getType()) {
    case EventType::MouseButtonPress: {
        // Buttons are a bit mask, and only a press while none is held begins input. Left and then
        // right gives true and then false.
        const bool isFirst = m_buttons == 0;
        m_buttons |= static_cast<const MouseEvent&>(event).getButton();
        return isFirst;
    }
    case EventType::MouseButtonRelease:
        m_buttons &= ~static_cast<const MouseEvent&>(event).getButton();
        return false;
    case EventType::KeyPress:
    case EventType::KeyRelease:
        noteKey(static_cast<const KeyEvent&>(event));
        return false;
    case EventType::ScrenTouch: {
        const auto& touches = static_cast<const TouchEvent&>(event);
        const bool starts = touches.isInteractionStart();
        m_touchActive = starts || (m_touchActive && !touches.isInteractionEnd());
        return starts;
    }
    case EventType::PenDown:
    case EventType::PenUp:
        m_penActive = event.getType() == EventType::PenDown;
        return m_penActive;
    default:
        return false;
    }
}

// A shortcut with Ctrl may never see its release, so it does not count as held.
void Parser::noteKey(const KeyEvent& key)
{
    // Only a mask of exactly Ctrl is exempt; Ctrl with another modifier still counts as held.
    if (key.getType() == EventType::KeyRelease)
        m_activeKeys.erase(key.getKeyCode());
    else if (!key.isRepeat() && key.getModifierMask() != ModifierCtrl)
        m_activeKeys.insert(key.getKeyCode());
}

void Parser::beginRun()
{
    // The limit is fixed for the whole run, so gestures installed during it do not lengthen the
    // wait.
    m_maxInterval = maxGestureInterval();
    m_sinceFirstEvent.clear();
    m_sinceFirstEvent.start();
    armTimer();
    trace("add")("EventParser: waiting %.02f", m_maxInterval);
}

void Parser::armTimer()
{
    m_timer = zoSupport::ci().find<Timers>()->create(kPollPeriod);
    m_timer->sigTimer.addCallback([this](Timer*) { onTimer(); });
}

void Parser::onTimer()
{
    // Dropped first, because flushEvents() takes a missing timer to mean that no decision is
    // pending.
    m_timer.reset();
    const bool recognized = recognize() == Gesture::State::Recognized;
    // Failed verdicts wait for the limit here too. With a longest interval of 0.12, the polls near
    // 0.05 and 0.10 arm the timer again and the one near 0.15 gives up.
    if (!recognized && m_sinceFirstEvent.check() < m_maxInterval) {
        armTimer();
        return;
    }
    trace(__func__)(recognized ? "EventParser: recognized on timer" : "EventParser: timeout");
    m_sinceFirstEvent.clear();
    flushEvents(!recognized);
}

Gesture::State Parser::recognize()
{
    hy::Reference<Gesture> best;
    const Gesture::State result = evaluateEvents(best);
    if (result == Gesture::State::Recognized) {
        m_state = State::Started;
        m_interaction = best->getInteraction();
        // With the decision made, a release already in the buffer can end the interaction in the
        // same flush.
        m_timer.reset();
    }
    return result;
}

// A gesture wins only when no other is still undecided; the one that waits longest has priority.
Gesture::State Parser::evaluateEvents(hy::Reference<Gesture>& best) const
{
    const double elapsed = m_sinceFirstEvent.check();
    bool undecided = false;
    for (const auto& gesture : m_gestures) {
        Gesture& candidate = *gesture;
        const Gesture::State state = candidate.getState(m_events, elapsed);
        trace(__func__)("EventParser: %s is %s", typeid(candidate).name(), asString(state));
        undecided |= state == Gesture::State::Possible;
        // The strict comparison keeps the earlier gesture when intervals are equal. Of two
        // recognised gestures with 0.2 and 0.5, the second wins.
        if (state == Gesture::State::Recognized &&
            (!best || candidate.getRecognitionInterval() > best->getRecognitionInterval()))
            best = gesture;
    }
    if (undecided)
        return Gesture::State::Possible;
    // With no gestures installed the run fails at once.
    return best ? Gesture::State::Recognized : Gesture::State::Failed;
}

void Parser::flushEvents(bool finish)
{
    // While the timer runs, a released click stays buffered so that undecided gestures get their
    // time.
    const bool ended = !m_timer && !trackingInput();
    if (m_state == State::Pending) {
        // With nothing held no release will come to end the wait, and the next click would be lost.
        if (ended || finish)
            reset(finish && trackingInput());
        return;
    }
    if (m_events.empty())
        return;

    // An interaction of a single event is started and ended by that event.
    const hy::Reference<Event> first = m_events.front();
    const hy::Reference<Event> last = m_events.back();
    // The last event is set aside so that it is reported as the end. A press, a move and a release
    // recognised together go out as three signals: started, in progress and finished.
    if (ended)
        m_events.pop_back();
    if (m_state == State::Started)
        reportStart(first);
    // Events that no receiver takes stay in the buffer and are signalled again with the next ones.
    if (!m_events.empty())
        sigParsed.send();
    if (ended)
        reportEnd(last);
}

void Parser::reportStart(hy::Reference<Event> first)
{
    trace("flushEvents")("EventParser: interaction started");
    // The start is signalled alone, with the other events put aside until the state has changed.
    // They are empty if the only event was already taken out as the end.
    Events rest = std::exchange(m_events, {std::move(first)});
    if (!rest.empty())
        rest.erase(rest.begin());
    sigParsed.send();
    m_state = State::InProgress;
    trace("flushEvents")("EventParser: interaction in progress");
    m_events = std::move(rest);
}

void Parser::reportEnd(hy::Reference<Event> last)
{
    trace("flushEvents")("EventParser: interaction finished");
    m_state = State::Finished;
    m_events.push_back(std::move(last));
    sigParsed.send();
    reset(false);
}

} // namespace zoEV
