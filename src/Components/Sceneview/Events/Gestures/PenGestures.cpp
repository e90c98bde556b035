#include "Sceneview/Events/Gestures/PenGestures.h"

#include "Sceneview/Events/PenEvent.h"

namespace zoEV {

namespace {

// A sample, measured against the event that put the pen down.
struct Sample {
    double age; // s
    bool moved;
};

// Oldest first, the event's own last. None for an event that is not of the pen.
std::vector<Sample> samplesOf(const Event& event, const PenEvent& down)
{
    std::vector<Sample> samples;
    const auto add = [&](const Point& position, double timestamp) {
        samples.push_back(
            {timestamp - down.getTimestamp(), !withinThreshold(position, down.getPosition())});
    };
    if (const auto* pen = dynamic_cast<const PenEvent*>(&event)) {
        if (const auto& history = pen->getHistoricalData()) {
            for (const HistoricalPenEvent& merged : history->getEvents())
                add(merged.position, merged.timestamp);
        }
        add(pen->getPosition(), pen->getTimestamp());
    }
    return samples;
}

} // namespace

Gesture::State TapPen::onGetState(const Events& events, double elapsed) const
{
    const auto* down = firstEvent<PenEvent>(events, EventType::PenDown);
    if (!down)
        return State::Failed;

    for (size_t i = 1; i < events.size(); ++i) {
        const bool lifted = events[i]->getType() == EventType::PenUp;
        if (!lifted && events[i]->getType() != EventType::PenMove)
            continue;
        for (const auto [age, moved] : samplesOf(*events[i], *down)) {
            if (isOverdue(age) || (moved && !lifted))
                return State::Failed;
            if (lifted && !moved)
                return State::Recognized;
        }
    }
    return whenOverdue(elapsed, State::Failed);
}

Gesture::State DragPen::onGetState(const Events& events, double elapsed) const
{
    const auto* down = firstEvent<PenEvent>(events, EventType::PenDown);
    if (!down)
        return State::Failed;

    for (size_t i = 1; i < events.size(); ++i) {
        if (events[i]->getType() == EventType::PenHover)
            continue;
        for (const auto [age, moved] : samplesOf(*events[i], *down)) {
            if (moved || isOverdue(age) || isOverdue(elapsed))
                return State::Recognized;
            if (events[i]->getType() == EventType::PenUp)
                return State::Failed;
        }
    }
    return State::Possible;
}

Gesture::State PressPen::onGetState(const Events& events, double elapsed) const
{
    const auto* down = firstEvent<PenEvent>(events, EventType::PenDown);
    if (!down)
        return State::Failed;

    for (size_t i = 1; i < events.size(); ++i) {
        const std::vector<Sample> samples = samplesOf(*events[i], *down);
        if (events[i]->getType() == EventType::PenUp)
            return recognizedIf(isOverdue(samples.back().age));
        if (events[i]->getType() != EventType::PenMove)
            return State::Failed;
        for (const auto [age, moved] : samples) {
            if (moved || isOverdue(age))
                return recognizedIf(!moved);
        }
    }
    return whenOverdue(elapsed, State::Recognized);
}

} // namespace zoEV
