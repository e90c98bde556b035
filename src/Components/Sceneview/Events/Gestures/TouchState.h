// Follows fingers through touch events, and remembers where and when each of them set out. When a
// finger comes or goes, all of them set out anew.
#pragma once

#include "Sceneview/Events/TouchEvent.h"

namespace zoEV {

class TouchState {
public:
    // False, and nothing changes, for an event of another kind.
    bool event(const Event& event);
    // Forgets the origins and the flags.
    void reset();

    // These tell of the latest event.
    int fingers() const { return int(m_current.size()); }
    const Touches& getTouches() const { return m_current; }
    bool isInteractionStart() const { return m_interactionStart; }
    bool isInteractionEnd() const { return m_interactionEnd; }
    bool anyMoved() const;

    // A finger without a known origin is its own.
    bool hasMoved(const Touch& touch) const;
    Point getOrigin(const Touch& touch) const;
    double getAge(const Touch& touch) const;
    // The seconds since the event before; 0 for a finger that was not in it.
    double getInterval(const Touch& touch) const;

private:
    Touches m_origins;
    Touches m_previous;
    Touches m_current;
    bool m_interactionStart = false;
    bool m_interactionEnd = false;
};

} // namespace zoEV
