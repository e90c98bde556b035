// Turns the Qt input of the 3-D view into the scene's own events. Modifier keys go only to the
// modifier route: the gesture parser would take them for keys held and fail the next click. A
// view that loses focus gets the releases of all that is still held, made up here, or a parser
// that waited for them would drop every later press.
#pragma once

#include "Sceneview/Events/Event.h"

#include <functional>
#include <set>

class QEvent;

namespace zoEV {
class Dispatcher;
}

namespace zoQ {

class InputBridge {
public:
    using Sink = std::function<void(const zoEV::Event&)>;
    using ModifierSink = std::function<void(const zoEV::KeyEvent&)>;

    InputBridge(Sink events, ModifierSink modifiers);
    // Feeds `dispatch` and `dispatchModifierKey` of a dispatcher that outlives the bridge.
    explicit InputBridge(zoEV::Dispatcher& dispatcher);

    // True when the event was input of the view and was passed on.
    bool handle(QEvent* event);
    // Releases every button, key and modifier still held; nothing when none is.
    void releaseAll();

    int buttonMask() const { return m_buttons; }
    int modifierMask() const { return m_modifiers; }

private:
    double now() const;

    Sink m_eventSink;
    ModifierSink m_modifierSink;
    int m_buttons = 0;   // zoEV::MouseButtonMask bits held
    int m_modifiers = 0; // zoEV::ModifierMask bits held
    zoEV::Point m_last;
    std::set<zoEV::KeyCode> m_keys;
};

// The scene's key for a Qt key; KeyNone for one it has no name for.
zoEV::KeyCode keyCodeOf(int qtKey);
int modifierMaskOf(int qtModifiers);

} // namespace zoQ
