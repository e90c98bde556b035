/*
 * Writes one event to the debug output as a block of named fields. print() is the way in: it
 * leaves at once while the events channel is off, then finds the event's class by dynamic casts
 * and hands it to the matching printer. The printers turn enums, masks and positions into text and
 * send much of it through printField(). Nothing is kept between calls.
 */
#include "Sceneview/Events/PrintEvent.h"

#include "Sceneview/Events/PenEvent.h"
#include "Sceneview/Events/TouchEvent.h"
#include "Trellis/Debug.h"

namespace zoEV {

namespace {

using zoSupport::zo_printf;

// The reference keeps a temporary argument, such as a position joined with a newline, alive until
// the text is printed.
void printField(const char* name, const std::string& value)
{
    zo_printf("  %s: %s", name, value.c_str());
}

void printMouse(const MouseEvent& event)
{
    zo_printf("MouseEvent:");
    printField("type", asString(event.getType()));
    printField("button", buttonsAsString(event.getButton()));
    printField("buttons", buttonsAsString(event.getButtonMask()));
    printField("modifiers", modifiersAsString(event.getModifierMask()));
    zo_printf("  clickCount: %d", event.getClickCount());
    printField("pos", event.getPosition().asString() + "\n");
}

void printKey(const KeyEvent& event)
{
    if (event.isRepeat())
        return;
    zo_printf("KeyEvent:");
    printField("type", asString(event.getType()));
    printField("key", asString(event.getKeyCode()));
    // Repeats have already returned, so the constant holds for each key that gets this far.
    printField("repeat", "false");
    printField("modifiers", modifiersAsString(event.getModifierMask()) + "\n");
}

void printWheel(const WheelEvent& event)
{
    zo_printf("WheelEvent:");
    printField("type", asString(event.getType()));
    printField("modifiers", modifiersAsString(event.getModifierMask()));
    printField("buttons", buttonsAsString(event.getButtonMask()));
    printField("pos", event.getPosition().asString());
    zo_printf("  delta: %d\n", event.getDelta());
}

void printTouches(const TouchEvent& event)
{
    zo_printf("TouchEvent:\n");
    // The history may be null. Here only its size is printed, while printPen() lists its samples.
    if (const auto& history = event.getHistoricalData())
        zo_printf("  historical events: %d\n", history->getNumEvents());
    for (const auto& [id, touch] : event.getTouches()) {
        // The address tells shared touches from copies: a cloned finger keeps its id but shows
        // another pointer.
        zo_printf("  Touch(%p):  id: %d", static_cast<void*>(touch.get()), touch->getID());
        printField("phase", asString(touch->getPhase()));
        printField("pos", touch->getPosition().asString());
        printField("prevPos", touch->getPreviousPosition().asString());
        zo_printf("  tapCount: %d  timestamp: %f\n", touch->getTapCount(), touch->getTimestamp());
    }
}

void printPen(const PenEvent& event)
{
    zo_printf("PenEvent:");
    if (const auto& history = event.getHistoricalData()) {
        zo_printf("  historical events: %d\n", history->getNumEvents());
        int index = 0;
        for (const auto& [position, timestamp, pressure] : history->getEvents()) {
            // The temporary string lives to the end of the whole call, so its c_str() is still
            // valid while it is printed.
            zo_printf("     %d       pos: %s       timestamp: %f       pressure: %f", index++,
                      position.asString().c_str(), timestamp, pressure);
        }
    }
    printField("type", asString(event.getType()));
    printField("pos", event.getPosition().asString());
    zo_printf("  timestamp: %f  pressure: %f", event.getTimestamp(), event.getPressure());
    printField("erase", event.isErase() ? "true" : "false");
}

} // namespace

void print(const Event& event)
{
    if (!zoSupport::Debug::isEnabled(zoSupport::DebugCode::Events))
        return;
    // The first cast that succeeds wins, so a class derived from one of these would have to be
    // tested before its base. An event of another kind prints nothing.
    if (const auto* mouse = dynamic_cast<const MouseEvent*>(&event))
        printMouse(*mouse);
    else if (const auto* key = dynamic_cast<const KeyEvent*>(&event))
        printKey(*key);
    else if (const auto* wheel = dynamic_cast<const WheelEvent*>(&event))
        printWheel(*wheel);
    else if (const auto* touches = dynamic_cast<const TouchEvent*>(&event))
        printTouches(*touches);
    else if (const auto* pen = dynamic_cast<const PenEvent*>(&event))
        printPen(*pen);
}

} // namespace zoEV
