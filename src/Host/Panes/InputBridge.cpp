/*
 * Translates Qt input events into the scene's events and hands them to two sinks, one for modifier
 * keys and one for everything else. It remembers the buttons, keys and modifiers that it has
 * reported as down, and the last pointer position. That record keeps presses and releases in
 * pairs: repeated presses of a button and releases without a press are swallowed, and releaseAll
 * makes up the releases that Qt will not deliver once the view loses its input. The result of
 * handle tells the caller whether the event was used.
 */
#include "Panes/InputBridge.h"

#include "Sceneview/Events/Dispatcher.h"

#include <QDateTime>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

namespace zoQ {

namespace {

// Gives 0 for other buttons, such as the side buttons, which handle then passes back as unused.
int buttonOf(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return zoEV::ButtonLeft;
    case Qt::RightButton:
        return zoEV::ButtonRight;
    case Qt::MiddleButton:
        return zoEV::ButtonMiddle;
    default:
        return 0;
    }
}

int modifierOfKey(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Shift:
        return zoEV::ModifierShift;
    case Qt::Key_Control:
        return zoEV::ModifierCtrl;
    case Qt::Key_Alt:
        return zoEV::ModifierAlt;
    case Qt::Key_Meta:
        return zoEV::ModifierMeta;
    default:
        return 0;
    }
}

} // namespace

zoEV::KeyCode keyCodeOf(int qtKey)
{
    using K = zoEV::KeyCode;
    // Relies on both enumerations listing the letters in the same unbroken order: Key_C lies 2
    // after Key_A and gives KeyA + 2. The digits and function keys below work the same way.
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return static_cast<K>(static_cast<int>(K::KeyA) + (qtKey - Qt::Key_A));
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return static_cast<K>(static_cast<int>(K::Key0) + (qtKey - Qt::Key_0));
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        return static_cast<K>(static_cast<int>(K::KeyF1) + (qtKey - Qt::Key_F1));
    switch (qtKey) {
    case Qt::Key_Escape:
        return K::KeyEscape;
    case Qt::Key_Tab:
        return K::KeyTab;
    case Qt::Key_Backspace:
        return K::KeyBackspace;
    case Qt::Key_Delete:
        return K::KeyDelete;
    case Qt::Key_Return:
    // Both keys share one code, so m_keys holds a single entry for them. With both down, the first
    // release is reported and the second is swallowed.
    case Qt::Key_Enter:
        return K::KeyReturn;
    case Qt::Key_Left:
        return K::KeyLeft;
    case Qt::Key_Up:
        return K::KeyUp;
    case Qt::Key_Right:
        return K::KeyRight;
    case Qt::Key_Down:
        return K::KeyDown;
    case Qt::Key_Home:
        return K::KeyHome;
    case Qt::Key_Space:
        return K::KeySpace;
    default:
        return K::KeyNone;
    }
}

int modifierMaskOf(int qtModifiers)
{
    int mask = 0;
    if (qtModifiers & Qt::ShiftModifier)
        mask |= zoEV::ModifierShift;
    if (qtModifiers & Qt::ControlModifier)
        mask |= zoEV::ModifierCtrl;
    if (qtModifiers & Qt::AltModifier)
        mask |= zoEV::ModifierAlt;
    if (qtModifiers & Qt::MetaModifier)
        mask |= zoEV::ModifierMeta;
    return mask;
}

InputBridge::InputBridge(Sink events, ModifierSink modifiers)
    : m_eventSink(std::move(events)), m_modifierSink(std::move(modifiers))
{}

// The lambdas hold a reference to the dispatcher, which must outlive the bridge.
InputBridge::InputBridge(zoEV::Dispatcher& dispatcher)
    : InputBridge(
          [&dispatcher](const zoEV::Event& event) { dispatcher.dispatch(event); },
          [&dispatcher](const zoEV::KeyEvent& event) { dispatcher.dispatchModifierKey(event); })
{}

double InputBridge::now() const
{
    // Seconds of wall-clock time with a resolution of milliseconds: 1500 ms become 1.5.
    return static_cast<double>(QDateTime::currentMSecsSinceEpoch()) / 1000.0;
}

bool InputBridge::handle(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const int button = buttonOf(mouse->button());
        if (button == 0)
            return false;
        // A double click takes the place of the second press, so it counts as a press here.
        const bool press = event->type() != QEvent::MouseButtonRelease;
        // A press of a button held already, or a release of one never pressed here (it went
        // down outside the view), would leave the parser's count of buttons wrong.
        if (press == ((m_buttons & button) != 0))
            return true;
        // Updated before the event is made, so the mask shows the state afterwards: with the left
        // button held, pressing the right one reports both, and releasing the left one then
        // reports only the right.
        m_buttons = press ? (m_buttons | button) : (m_buttons & ~button);
        m_last = {mouse->pos().x(), mouse->pos().y()};
        const int clicks = event->type() == QEvent::MouseButtonDblClick ? 2 : 1;
        m_eventSink(zoEV::MouseEvent(
            press ? zoEV::EventType::MouseButtonPress : zoEV::EventType::MouseButtonRelease, button,
            m_buttons, modifierMaskOf(mouse->modifiers()), clicks, m_last, now()));
        return true;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        m_last = {mouse->pos().x(), mouse->pos().y()};
        // Our own record decides between a drag and plain motion, so a move with a button that
        // went down outside the view counts as motion.
        m_eventSink(
            zoEV::MouseEvent(m_buttons ? zoEV::EventType::MouseMove : zoEV::EventType::MouseMotion,
                             0, m_buttons, modifierMaskOf(mouse->modifiers()), 0, m_last, now()));
        return true;
    }
    case QEvent::Wheel: {
        auto* wheel = static_cast<QWheelEvent*>(event);
        const int delta = wheel->angleDelta().y();
        // A purely horizontal scroll has no vertical part and is left to Qt.
        if (delta == 0)
            return false;
        m_last = {wheel->position().toPoint().x(), wheel->position().toPoint().y()};
        m_eventSink(zoEV::WheelEvent(zoEV::EventType::Wheel, m_buttons,
                                     modifierMaskOf(wheel->modifiers()), m_last, delta));
        return true;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool press = event->type() == QEvent::KeyPress;
        if (const int modifier = modifierOfKey(key->key())) {
            // A held modifier changes nothing more, so its repeats are consumed without an event.
            if (key->isAutoRepeat())
                return true;
            // The mask includes the change itself: with Shift down, pressing Ctrl reports both,
            // and releasing Shift then reports Ctrl alone.
            m_modifiers = press ? (m_modifiers | modifier) : (m_modifiers & ~modifier);
            m_modifierSink(
                zoEV::KeyEvent(press ? zoEV::EventType::KeyPress : zoEV::EventType::KeyRelease,
                               zoEV::KeyCode::KeyNone, false, m_modifiers));
            return true;
        }
        const zoEV::KeyCode code = keyCodeOf(key->key());
        if (code == zoEV::KeyCode::KeyNone)
            return false;
        // Some platforms send release and press pairs while a key is held. Those releases carry
        // the repeat flag and must not erase the key, or the real release at the end would find no
        // entry and be swallowed.
        if (!press && !key->isAutoRepeat() && m_keys.erase(code) == 0)
            return true; // pressed before the view had focus
        if (press)
            m_keys.insert(code);
        m_eventSink(zoEV::KeyEvent(press ? zoEV::EventType::KeyPress : zoEV::EventType::KeyRelease,
                                   code, key->isAutoRepeat(), modifierMaskOf(key->modifiers()),
                                   hyString::asIString(key->text().toStdString())));
        return true;
    }
    case QEvent::FocusOut:
    case QEvent::WindowDeactivate:
    case QEvent::Hide:
        // The releases for these events would go elsewhere, and the scene would be left with stuck
        // buttons and keys. The event itself stays unused, so that the widget can still handle it.
        releaseAll();
        return false;
    default:
        return false;
    }
}

void InputBridge::releaseAll()
{
    const double time = now();
    for (const int button : {zoEV::ButtonLeft, zoEV::ButtonRight, zoEV::ButtonMiddle}) {
        if (!(m_buttons & button))
            continue;
        // Cleared before the sink runs, so each release shows what is still held: with left and
        // right down, the first event reports right and the second nothing.
        m_buttons &= ~button;
        m_eventSink(zoEV::MouseEvent(zoEV::EventType::MouseButtonRelease, button, m_buttons,
                                     m_modifiers, 1, m_last, time));
    }
    // Takes one key at a time and erases it before the call, so the loop holds no iterator while
    // the sink runs and might change the set.
    while (!m_keys.empty()) {
        const zoEV::KeyCode code = *m_keys.begin();
        m_keys.erase(m_keys.begin());
        m_eventSink(zoEV::KeyEvent(zoEV::EventType::KeyRelease, code, false, m_modifiers));
    }
    // Modifiers go last, so the releases above still carry them. One event with an empty mask
    // clears them all, and none is sent if none was down.
    if (m_modifiers != 0) {
        m_modifiers = 0;
        m_modifierSink(
            zoEV::KeyEvent(zoEV::EventType::KeyRelease, zoEV::KeyCode::KeyNone, false, 0));
    }
}

} // namespace zoQ
