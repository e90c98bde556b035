// A consumer of input, such as a tool or the camera control. It is known to its dispatcher from its
// construction to its destruction, and must not outlive it.
#pragma once

#include "Keel/Containers.h"
#include "Sceneview/Events/Gestures/Gesture.h"

namespace zoEV {

class Dispatcher;

class Client {
public:
    // Without `multiTouch`, the first finger and the pen arrive as the left mouse button. A client
    // at the front is asked before those that are there already.
    Client(Dispatcher& dispatcher, bool multiTouch, bool front);
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;
    virtual ~Client();

    // True takes the interaction that starts with this event. While the client has locked the
    // focus, it is asked only about keys.
    virtual bool acceptInteraction(InteractionType type, const Event& event) = 0;
    virtual void beginInteraction(InteractionType type, const Event& event) = 0;
    virtual void continueInteraction(InteractionType type, const Event& event) = 0;
    virtual void endInteraction(InteractionType type, const Event& event) = 0;

    // Events that are part of no interaction. True takes the event.
    virtual bool mouseMotion(const MouseEvent&) { return false; }
    virtual bool mouseHover(const MouseEvent&) { return false; }
    virtual bool keyState(const KeyEvent&) { return false; }
    virtual bool wheel(const WheelEvent&) { return false; }

    bool isMultiTouchEnabled() const { return m_multiTouch; }
    bool isEavesdropping() const { return eavesdropping(); }

    void pushFrontGesture(hy::Reference<Gesture> gesture);
    // They keep their order.
    void pushFrontGestures(const hy::list<hy::Reference<Gesture>>& gestures);
    void removeGesture(const hy::Reference<Gesture>& gesture);
    void removeGestures(const hy::list<hy::Reference<Gesture>>& gestures);

    void lockFocus();
    void unlockFocus(bool clear);

protected:
    // True to get every event of other clients' interactions, through continueInteraction.
    virtual bool eavesdropping() const { return false; }

private:
    Dispatcher& m_dispatcher;
    bool m_multiTouch;
};

} // namespace zoEV
