// Decides which interaction a run of input events is. Events are held back until the installed
// gestures agree, which is how a click is told from a drag or a hold; then the start, the further
// events and the end are reported. A zoEV::Timers service must be published.
#pragma once

#include "Keel/OS/StopWatch.h"
#include "Sceneview/Events/Gestures/Gesture.h"
#include "Sceneview/Timers/Timers.h"
#include "Trellis/Services/Broadcaster.h"

namespace zoEV {

class Parser {
public:
    enum class State {
        Pending,    // Events are buffered while the gestures decide.
        Started,    // A gesture has been recognised.
        InProgress, // Events are reported as they come.
        Finished,   // Only while the end is being reported.
        Failed      // Events are dropped until all input is released.
    };

    Parser() = default;
    Parser(const Parser&) = delete;
    Parser& operator=(const Parser&) = delete;
    ~Parser() { reset(false); }

    // Earlier gestures win among those of equal intervals.
    void pushFrontGesture(hy::Reference<Gesture> gesture);
    void pushBackGesture(hy::Reference<Gesture> gesture);
    void removeGesture(const hy::Reference<Gesture>& gesture);
    bool haveGestures() const { return !m_gestures.empty(); }
    double maxGestureInterval() const;
    void resetGestureStates();

    // False when the event is dropped, since no gesture wants it.
    bool add(const Event& event);
    // Ends a touch or pen interaction as if it had been let go. A mouse drag goes on.
    void cancelInteraction();
    // Stops recognising: the next event starts an interaction of the type known so far.
    void cancelGestures();
    // Forgets the run, but not what is held.
    void reset(bool failed);

    State getState() const { return m_state; }
    InteractionType getInteraction() const { return m_interaction; }
    // Exchanges the buffer with the vector.
    void stealEvents(Events& events) { m_events.swap(events); }

    // Whether any button, key, finger or the pen is down.
    bool trackingInput() const
    {
        return m_buttons != 0 || m_touchActive || m_penActive || !m_activeKeys.empty();
    }
    const hy::set<KeyCode>& activeKeys() const { return m_activeKeys; }

    // There are events to steal, and getState() tells what they are to the interaction.
    hyRTB::SignalBase sigParsed;
    // The first button, the first fingers or the pen have come down.
    hyRTB::SignalArg<const Event&> sigInputBegan;

private:
    // Follows what is held. True when tracked input begins.
    bool noteEvent(const Event& event);
    void noteKey(const KeyEvent& key);

    void beginRun();
    void armTimer();
    void onTimer();
    // Starts the interaction when a gesture has won.
    Gesture::State recognize();
    Gesture::State evaluateEvents(hy::Reference<Gesture>& best) const;

    void flushEvents(bool finish);
    void reportStart(hy::Reference<Event> first);
    void reportEnd(hy::Reference<Event> last);

    std::list<hy::Reference<Gesture>> m_gestures;

    State m_state = State::Pending;
    InteractionType m_interaction = InteractionType::Undecided;
    Events m_events;
    hy::Reference<Event> m_lastEvent;
    std::unique_ptr<Timer> m_timer; // Only while a decision is pending.
    hyOS::StopWatch m_sinceFirstEvent;
    double m_maxInterval = 0; // s

    std::set<KeyCode> m_activeKeys;
    int m_buttons = 0;
    bool m_touchActive = false;
    bool m_penActive = false;
};

// The host has made a dispatcher: time to install gestures on its parser.
class InstallGesturesMsg : public zoSupport::Message {
public:
    explicit InstallGesturesMsg(Parser& parser) : m_parser(parser) {}

    Parser& parser() const { return m_parser; }

private:
    Parser& m_parser;
};

} // namespace zoEV
