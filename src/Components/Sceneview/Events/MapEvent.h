// One event of an interaction as clients see it: as it is, or mapped to the mouse.
#pragma once

#include "Sceneview/Events/Event.h"

namespace zoEV {

class MapEvent {
public:
    // The event must outlive this.
    MapEvent(const Event& event, InteractionType interaction)
        : m_event(event), m_interaction(interaction)
    {}

    InteractionType type(bool map) const { return map ? mapToMouse(m_interaction) : m_interaction; }
    // Only a touch event with a finger, and a pen in contact or leaving it, have a mouse form.
    const Event& event(bool map);

private:
    const Event& m_event;
    InteractionType m_interaction;
    hy::Reference<MouseEvent> m_mapped; // Made when first asked for.
};

} // namespace zoEV
