// Input from a stylus: PenDown, PenMove and PenUp in contact, PenHover without.
#pragma once

#include "Keel/Containers.h"
#include "Sceneview/Events/Event.h"

namespace zoEV {

struct HistoricalPenEvent {
    Point position;
    double timestamp = 0;
    float pressure = 0;
};

// The samples that the platform has merged into one event, oldest first.
class HistoricalPenData : public hy::ReferenceCount {
public:
    // Takes the samples out of the vector.
    explicit HistoricalPenData(hy::vector<HistoricalPenEvent>& samples)
        : m_samples(std::exchange(samples, {}))
    {}

    int getNumEvents() const { return int(m_samples.size()); }
    const std::vector<HistoricalPenEvent>& getEvents() const { return m_samples; }

private:
    std::vector<HistoricalPenEvent> m_samples;
};

class PenEvent : public Event {
public:
    PenEvent(EventType type, const Point& position, double timestamp, float pressure, bool erase,
             hy::Reference<HistoricalPenData> history = nullptr)
        : Event(type), m_position(position), m_timestamp(timestamp), m_pressure(pressure),
          m_erase(erase), m_history(std::move(history))
    {}

    const Point& getPosition() const { return m_position; }
    double getTimestamp() const { return m_timestamp; }
    float getPressure() const { return m_pressure; }
    // The eraser end is in use.
    bool isErase() const { return m_erase; }
    // May be null.
    const hy::Reference<HistoricalPenData>& getHistoricalData() const { return m_history; }

    // As the left button.
    hy::Reference<MouseEvent> asMouseEvent() const;

private:
    bool isInContact() const
    {
        return getType() == EventType::PenDown || getType() == EventType::PenMove;
    }
    hy::Reference<Event> onClone() const override { return hy::make<PenEvent>(*this); }
    hy::Reference<Event> onCreateInteractionEnd() const override;

    Point m_position;
    double m_timestamp;
    float m_pressure;
    bool m_erase;
    hy::Reference<HistoricalPenData> m_history;
};

} // namespace zoEV
