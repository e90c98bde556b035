/*
 * Answers questions about the fingers of a touch event and makes other events from them. The
 * phases decide whether the event starts, ends or changes an interaction, with isNew() and
 * isDone() as the tests for each finger. Touches are held by reference, so a copied event clones
 * them but goes on sharing the history.
 */
#include "Sceneview/Events/TouchEvent.h"

namespace zoEV {

namespace {

bool isNew(const Touches::value_type& finger)
{
    return finger.second->getPhase() == TouchPhase::TouchBegan;
}

bool isDone(const Touches::value_type& finger)
{
    return finger.second->isDone();
}

} // namespace

bool Touch::operator!=(const Touch& other) const
{
    // The timestamp counts too, so a finger at rest still differs between two events of different
    // times.
    return m_position != other.m_position || m_previousPosition != other.m_previousPosition ||
           m_timestamp != other.m_timestamp || m_id != other.m_id ||
           m_tapCount != other.m_tapCount || m_phase != other.m_phase;
}

hy::Reference<MouseEvent> Touch::asMouseEvent() const
{
    // Done is tested first: a lifted or cancelled finger gives a release with no button held. A
    // new finger gives a press and the rest give moves, both with the left button held.
    const EventType type = isDone()                            ? EventType::MouseButtonRelease
                           : m_phase == TouchPhase::TouchBegan ? EventType::MouseButtonPress
                                                               : EventType::MouseMove;
    const int held = isDone() ? 0 : ButtonLeft;
    return hy::make<MouseEvent>(type, ButtonLeft, held, 0, m_tapCount, m_position, m_timestamp);
}

const HistoricalTouch* HistoricalTouchData::find(int sample, int id) const
{
    // With 3 samples and 6 records each sample has 2, so sample 1 searches records 2 and 3. The
    // result points into the records and lives no longer than they do.
    const HistoricalTouch* const first = getTouchesForEvent(sample);
    const HistoricalTouch* const last = first + getNumTouches();
    const auto* found =
        std::find_if(first, last, [id](const auto& record) { return record.id == id; });
    return found == last ? nullptr : found;
}

TouchEvent::TouchEvent(const TouchEvent& other)
    : Event(other), m_touches(other.m_touches), m_history(other.m_history),
      m_logicalInteractionStart(other.m_logicalInteractionStart)
{
    // The copied map still refers to the other event's touches until each reference is replaced
    // here.
    for (auto& [id, touch] : m_touches)
        touch = touch->clone();
}

hy::Reference<Touch> TouchEvent::getAnyTouch() const
{
    return m_touches.empty() ? nullptr : m_touches.begin()->second;
}

hy::Reference<Touch> TouchEvent::find(int id) const
{
    const auto found = m_touches.find(id);
    return found == m_touches.end() ? nullptr : found->second;
}

Point TouchEvent::getMidpoint() const
{
    if (m_touches.empty())
        return {};
    hyLinear::Vector2 sum;
    for (const auto& [id, touch] : m_touches)
        sum += hyLinear::Vector2(touch->getPosition().asPoint2());
    sum /= double(m_touches.size());
    // The cast drops the fraction: fingers at (0,0) and (5,3) give (2,1).
    return {int(sum.x), int(sum.y)};
}

bool TouchEvent::isInteractionStart() const
{
    // all_of is true for an empty map, so an event without fingers counts as a start and also as
    // an end.
    return m_logicalInteractionStart || std::all_of(m_touches.begin(), m_touches.end(), isNew);
}

bool TouchEvent::isInteractionEnd() const
{
    return std::all_of(m_touches.begin(), m_touches.end(), isDone);
}

bool TouchEvent::isInteractionChange() const
{
    const auto cameOrWent = [](const auto& finger) { return isNew(finger) || isDone(finger); };
    // A second finger that lands while the first one moves is a change; two that land together are
    // a start.
    return !isInteractionStart() && !isInteractionEnd() &&
           std::any_of(m_touches.begin(), m_touches.end(), cameOrWent);
}

hy::Reference<Event> TouchEvent::onCreateInteractionEnd() const
{
    Touches lifted;
    for (const auto& [id, touch] : m_touches) {
        if (touch->isDone())
            continue;
        const Point& at = touch->getPosition();
        // Both positions are the same, so the closing event carries no movement. Fingers already
        // done are left out, and null means that none was still down.
        lifted[id] = hy::make<Touch>(touch->getID(), at, at, 0, TouchPhase::TouchEnded,
                                     touch->getTimestamp());
    }
    return lifted.empty() ? nullptr : hy::make<TouchEvent>(std::move(lifted));
}

bool identical(const TouchEvent& a, const TouchEvent& b)
{
    const auto same = [](const auto& x, const auto& y) {
        return x.first == y.first && !(*x.second != *y.second);
    };
    const Touches& ofA = a.getTouches();
    const Touches& ofB = b.getTouches();
    // Both maps are sorted by id, so they can be compared pair by pair; a different number of
    // fingers makes them unequal.
    return a.isLogicalInteractionStart() == b.isLogicalInteractionStart() &&
           std::equal(ofA.begin(), ofA.end(), ofB.begin(), ofB.end(), same);
}

} // namespace zoEV
