// Input from a touch screen. One event holds every finger that is down, and once more those that
// have just been lifted.
#pragma once

#include "Keel/Containers.h"
#include "Sceneview/Events/Event.h"

namespace zoEV {

// One finger. Its id stays the same for as long as it is down.
class Touch : public hy::ReferenceCount {
public:
    Touch() = default;
    Touch(int id, const Point& position, const Point& previousPosition, int tapCount,
          TouchPhase phase, double timestamp)
        : m_position(position), m_previousPosition(previousPosition), m_timestamp(timestamp),
          m_id(id), m_tapCount(tapCount), m_phase(phase)
    {}

    int getID() const { return m_id; }
    const Point& getPosition() const { return m_position; }
    const Point& getPreviousPosition() const { return m_previousPosition; }
    int getTapCount() const { return m_tapCount; }
    TouchPhase getPhase() const { return m_phase; }
    double getTimestamp() const { return m_timestamp; }

    bool isDone() const
    {
        return m_phase == TouchPhase::TouchEnded || m_phase == TouchPhase::TouchCancelled;
    }
    bool operator!=(const Touch& other) const;

    hy::Reference<Touch> clone() const { return hy::make<Touch>(*this); }
    // As the left button.
    hy::Reference<MouseEvent> asMouseEvent() const;

private:
    Point m_position;
    Point m_previousPosition;
    double m_timestamp = 0;
    int m_id = -1;
    int m_tapCount = 0;
    TouchPhase m_phase = TouchPhase::TouchBegan;
};

// By finger id.
using Touches = hy::map<int, hy::Reference<Touch>>;

struct HistoricalTouch {
    int id = 0;
    Point position;
    double timestamp = 0;
};

// The samples that the platform has merged into one event, oldest first.
class HistoricalTouchData : public hy::ReferenceCount {
public:
    // Takes the records out of the vector: sample after sample, one record for each finger.
    HistoricalTouchData(int numEvents, hy::vector<HistoricalTouch>& records)
        : m_numEvents(numEvents), m_records(std::exchange(records, {}))
    {}

    int getNumEvents() const { return m_numEvents; }
    int getNumTouches() const { return m_numEvents > 0 ? int(m_records.size()) / m_numEvents : 0; }
    // The first of the sample's getNumTouches() records.
    const HistoricalTouch* getTouchesForEvent(int sample) const
    {
        return m_records.data() + sample * getNumTouches();
    }
    // Null when the sample has no record of the finger.
    const HistoricalTouch* find(int sample, int id) const;

private:
    int m_numEvents;
    std::vector<HistoricalTouch> m_records;
};

class TouchEvent : public Event {
public:
    // Shares the touches, where a copy of the event has touches of its own.
    explicit TouchEvent(Touches touches, hy::Reference<HistoricalTouchData> history = nullptr)
        : Event(EventType::ScrenTouch), m_touches(std::move(touches)), m_history(std::move(history))
    {}
    TouchEvent(const TouchEvent& other);

    const Touches& getTouches() const { return m_touches; }
    // The finger with the lowest id; null when there is none.
    hy::Reference<Touch> getAnyTouch() const;
    hy::Reference<Touch> find(int id) const;
    bool contains(int id) const { return m_touches.count(id) > 0; }
    // (0,0) without a finger.
    Point getMidpoint() const;
    // May be null.
    const hy::Reference<HistoricalTouchData>& getHistoricalData() const { return m_history; }

    // Every finger is new, or the host says that this is a start all the same.
    bool isInteractionStart() const;
    // Every finger is done.
    bool isInteractionEnd() const;
    // A finger has come or gone in the middle of an interaction.
    bool isInteractionChange() const;

    void setLogicalInteractionStart() { m_logicalInteractionStart = true; }
    bool isLogicalInteractionStart() const { return m_logicalInteractionStart; }

private:
    hy::Reference<Event> onClone() const override { return hy::make<TouchEvent>(*this); }
    hy::Reference<Event> onCreateInteractionEnd() const override;

    Touches m_touches;
    hy::Reference<HistoricalTouchData> m_history;
    bool m_logicalInteractionStart = false;
};

// Historical samples do not count.
bool identical(const TouchEvent& a, const TouchEvent& b);

} // namespace zoEV
