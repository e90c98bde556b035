// Remembers the mouse event and the interaction that set off a tool, and hands them on to it.
#pragma once

#include "Sceneview/Events/Event.h"

namespace zoEV {

class MouseInteractionDescriptor {
public:
    virtual ~MouseInteractionDescriptor() = default;

    // A copy; null until one has been set.
    const hy::Reference<Event>& triggeringEvent() const { return m_event; }
    void setTriggeringEvent(const MouseEvent& event) { m_event = event.clone(); }

    InteractionType triggeringInteraction() const { return m_interaction; }
    void setTriggeringInteraction(InteractionType interaction) { m_interaction = interaction; }

    void sendTriggeringEvent(InteractionType interaction, const MouseEvent& event)
    {
        // The event may be the very copy that is about to be replaced.
        const hy::Reference<Event> previous = m_event;
        setTriggeringEvent(event);
        setTriggeringInteraction(interaction);
        onTriggeringEvent(interaction, event);
    }

protected:
    virtual void onTriggeringEvent(InteractionType interaction, const MouseEvent& event) = 0;

private:
    hy::Reference<Event> m_event;
    InteractionType m_interaction = InteractionType::Undecided;
};

} // namespace zoEV
