// A recogniser: it looks at the events since a run began and says whether they are its interaction.
// The library installs none; the host and its tools choose them and their intervals.
#pragma once

#include "Sceneview/Events/Event.h"

namespace zoEV {

class Gesture : public hy::ReferenceCount {
public:
    enum class State { Possible, Recognized, Failed };

    InteractionType getInteraction() const { return m_interaction; }
    // The seconds after the first event by which the gesture has made up its mind.
    double getRecognitionInterval() const { return m_interval; }
    // For the two-finger drag and press: the index of the first event with two fingers, or -1.
    int startIndex() const { return m_startIndex; }

    // `elapsed` counts from the first event. A decision stands until resetState().
    State getState(const Events& events, double elapsed);
    void resetState();

protected:
    Gesture(InteractionType interaction, double interval)
        : m_interaction(interaction), m_interval(interval)
    {}

    virtual State onGetState(const Events& events, double elapsed) const = 0;

    bool isOverdue(double seconds) const { return seconds > m_interval; }
    // The outcome once the interval is over, and Possible until then.
    State whenOverdue(double seconds, State outcome) const
    {
        return isOverdue(seconds) ? outcome : State::Possible;
    }
    static State recognizedIf(bool condition)
    {
        return condition ? State::Recognized : State::Failed;
    }

    // The first event, which is an E, if it is of the type; else null.
    template <class E>
    static const E* firstEvent(const Events& events, EventType type)
    {
        const bool matches = !events.empty() && events.front()->getType() == type;
        return matches ? static_cast<const E*>(events.front().get()) : nullptr;
    }

    mutable int m_startIndex = 0;

private:
    InteractionType m_interaction;
    double m_interval; // s
    State m_state = State::Possible;
};

// Null for a value that is no enumerator.
const char* asString(Gesture::State state);

// Whether the pointer has strayed so little that it counts as holding still.
bool withinThreshold(const Point& a, const Point& b);

} // namespace zoEV
