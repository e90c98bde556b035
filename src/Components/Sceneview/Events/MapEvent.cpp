/*
 * Finds the mouse form of a touch or pen event when a client first asks for it, and keeps it for
 * later calls.
 */
#include "Sceneview/Events/MapEvent.h"

#include "Sceneview/Events/PenEvent.h"
#include "Sceneview/Events/TouchEvent.h"

namespace zoEV {

namespace {

hy::Reference<MouseEvent> mouseFormOf(const Event& event)
{
    if (const auto* touches = dynamic_cast<const TouchEvent*>(&event)) {
        const auto touch = touches->getAnyTouch();
        return touch ? touch->asMouseEvent() : nullptr;
    }
    const auto* pen = dynamic_cast<const PenEvent*>(&event);
    return pen && pen->getType() != EventType::PenHover ? pen->asMouseEvent() : nullptr;
}

} // namespace

const Event& MapEvent::event(bool map)
{
    if (map && !m_mapped)
        m_mapped = mouseFormOf(m_event);
    // Without a mouse form the original is returned even when mapping is asked for. A mapped event
    // is owned here, so the reference is good only as long as this object.
    return map && m_mapped ? *m_mapped : m_event;
}

} // namespace zoEV
