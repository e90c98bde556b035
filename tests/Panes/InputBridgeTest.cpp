/*
 * Feeds hand-made Qt events to the input bridge and compares what comes out with expected lines of
 * text. The bridge has two outputs: mouse, wheel and ordinary key events take one, and modifier
 * keys take the other. It remembers which buttons and keys are down, so the order of calls within
 * a test matters and each test starts with a new recorder. The value returned by the bridge says
 * whether it consumed the event or leaves it to the widget. That is separate from whether anything
 * was forwarded, since a swallowed event is consumed in silence.
 */
#include "Panes/InputBridge.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using zoEV::EventType;

// What reached each route, one line an event: type, button or key, button mask, modifier mask.
struct Recorder {
    std::vector<std::string> events;
    // A press is stored as its mask and a release as -1 minus its mask, so releases are negative.
    // A release that leaves no modifier down gives -1, which cannot be confused with a press of
    // mask 0.
    std::vector<int> modifiers;
    // The callbacks capture this recorder's address, so it must stay where it was built. The
    // bridge comes after the two lists because members are built in order and it writes to them.
    zoQ::InputBridge bridge{[this](const zoEV::Event& event) { record(event); },
                            [this](const zoEV::KeyEvent& key) {
                                modifiers.push_back(key.getType() == EventType::KeyPress
                                                        ? key.getModifierMask()
                                                        : -1 - key.getModifierMask());
                            }};

    void record(const zoEV::Event& event)
    {
        std::string line = zoEV::asString(event.getType());
        // The kind is found by trying the casts in turn; an event that matches none of them is
        // recorded by its type name alone.
        if (auto* mouse = dynamic_cast<const zoEV::MouseEvent*>(&event))
            line += " " + std::to_string(mouse->getButton()) + " " +
                    std::to_string(mouse->getButtonMask()) + " " +
                    std::to_string(mouse->getModifierMask()) + " " +
                    mouse->getPosition().asString();
        else if (auto* key = dynamic_cast<const zoEV::KeyEvent*>(&event))
            line += " " + std::to_string(static_cast<int>(key->getKeyCode())) + " " +
                    std::to_string(key->getModifierMask());
        else if (auto* wheel = dynamic_cast<const zoEV::WheelEvent*>(&event))
            line += " " + std::to_string(wheel->getDelta());
        events.push_back(line);
    }

    // As in Qt, the held buttons are those after the event: a press includes its own button and a
    // release no longer does.
    bool mouse(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, QPoint at,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QMouseEvent event(type, at, at, at, button, held, modifiers);
        // The event goes straight to the bridge without an event loop, so the results are there as
        // soon as this returns.
        return bridge.handle(&event);
    }
    bool key(QEvent::Type type, int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
             bool repeat = false)
    {
        QKeyEvent event(type, code, modifiers, QString(), repeat);
        return bridge.handle(&event);
    }
};

std::string line(EventType type, const std::string& rest)
{
    return std::string(zoEV::asString(type)) + " " + rest;
}

TEST(InputBridge, ButtonsTrackTheirMaskAndMovesTellDragFromHover)
{
    Recorder r;
    EXPECT_TRUE(r.mouse(QEvent::MouseMove, Qt::NoButton, Qt::NoButton, {3, 4}));
    EXPECT_TRUE(r.mouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, {5, 6},
                        Qt::ShiftModifier));
    EXPECT_TRUE(r.mouse(QEvent::MouseButtonPress, Qt::RightButton, Qt::LeftButton | Qt::RightButton,
                        {5, 6}));
    EXPECT_TRUE(r.mouse(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton | Qt::RightButton, {9, 8}));
    EXPECT_TRUE(r.mouse(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::RightButton, {9, 8}));
    EXPECT_TRUE(r.mouse(QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, {9, 8}));
    // The button mask goes 0, 1, 1 + 2 = 3, 3, 2, 0 as left and right go down and come up. With no
    // button down a move is reported as MouseMotion, otherwise as MouseMove. The modifier mask
    // follows each event, so the Shift of the first press is gone in the second.
    const std::vector<std::string> expected = {
        line(EventType::MouseMotion, "0 0 0 (3,4)"),
        line(EventType::MouseButtonPress, "1 1 1 (5,6)"),
        line(EventType::MouseButtonPress, "2 3 0 (5,6)"),
        line(EventType::MouseMove, "0 3 0 (9,8)"),
        line(EventType::MouseButtonRelease, "1 2 0 (9,8)"),
        line(EventType::MouseButtonRelease, "2 0 0 (9,8)"),
    };
    EXPECT_EQ(r.events, expected);
    // Shift held during a mouse press shows in that event's mask but does not count as a modifier
    // key event.
    EXPECT_TRUE(r.modifiers.empty());
}

TEST(InputBridge, UnmatchedPressesAndReleasesAreSwallowed)
{
    // A release whose press went to another widget, and a second press of a held button, would
    // leave the parser waiting for a release that never comes.
    Recorder r;
    EXPECT_TRUE(r.mouse(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, {1, 1}));
    EXPECT_TRUE(r.mouse(QEvent::MouseButtonPress, Qt::MiddleButton, Qt::MiddleButton, {1, 1}));
    // Qt sends the second press of a double click as this type. The middle button is already down,
    // so it is consumed without a second press being forwarded.
    EXPECT_TRUE(r.mouse(QEvent::MouseButtonDblClick, Qt::MiddleButton, Qt::MiddleButton, {1, 1}));
    // The bridge has no counterpart for this button and returns false, which leaves the event to
    // the widget.
    EXPECT_FALSE(r.mouse(QEvent::MouseButtonPress, Qt::BackButton, Qt::BackButton, {1, 1}));
    EXPECT_TRUE(r.key(QEvent::KeyRelease, Qt::Key_A));
    // Five events went in and only the first middle press came out. ASSERT is needed because the
    // next line reads the first entry.
    ASSERT_EQ(r.events.size(), 1u);
    EXPECT_EQ(r.events[0], line(EventType::MouseButtonPress, "4 4 0 (1,1)"));
    EXPECT_EQ(r.bridge.buttonMask(), zoEV::ButtonMiddle);
}

TEST(InputBridge, ModifierKeysTakeOnlyTheModifierRoute)
{
    Recorder r;
    EXPECT_TRUE(r.key(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier));
    EXPECT_TRUE(r.key(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier, true)); // auto-repeat
    EXPECT_TRUE(r.key(QEvent::KeyPress, Qt::Key_Control, Qt::ShiftModifier | Qt::ControlModifier));
    EXPECT_TRUE(r.key(QEvent::KeyPress, Qt::Key_D, Qt::ShiftModifier | Qt::ControlModifier));
    EXPECT_TRUE(r.key(QEvent::KeyRelease, Qt::Key_D, Qt::ShiftModifier | Qt::ControlModifier));
    EXPECT_TRUE(r.key(QEvent::KeyRelease, Qt::Key_Shift, Qt::ControlModifier));
    EXPECT_TRUE(r.key(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier));
    const int shift = zoEV::ModifierShift, ctrl = zoEV::ModifierCtrl;
    // Each entry holds the mask after the change: Shift, then both, then Ctrl alone once Shift is
    // up, then nothing. The auto-repeated Shift adds no entry.
    EXPECT_EQ(r.modifiers, (std::vector<int>{shift, shift | ctrl, -1 - ctrl, -1 - 0}));
    const std::string d = std::to_string(static_cast<int>(zoEV::KeyCode::KeyD));
    // The D key carries both modifiers in its mask and is the only key on this route; Shift and
    // Control do not appear here.
    EXPECT_EQ(r.events, (std::vector<std::string>{
                            line(EventType::KeyPress, d + " " + std::to_string(shift | ctrl)),
                            line(EventType::KeyRelease, d + " " + std::to_string(shift | ctrl)),
                        }));
}

TEST(InputBridge, LosingFocusReleasesAllThatIsHeld)
{
    Recorder r;
    r.mouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, {7, 7});
    r.mouse(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, {20, 30});
    r.key(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    r.key(QEvent::KeyPress, Qt::Key_Space, Qt::AltModifier);
    // This clears only the record. The bridge still holds the left button, Alt and Space, which is
    // what the loss of focus has to release.
    r.events.clear();
    r.modifiers.clear();

    QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    EXPECT_FALSE(r.bridge.handle(&out)); // the widget still wants to see it
    const std::string space = std::to_string(static_cast<int>(zoEV::KeyCode::KeySpace));
    const std::string alt = std::to_string(zoEV::ModifierAlt);
    // A focus event has no position, so the button is released where the pointer was last seen, at
    // (20,30) and not at (7,7). Alt is still in both masks, so buttons and keys are let go before
    // the modifiers are cleared.
    EXPECT_EQ(r.events, (std::vector<std::string>{
                            line(EventType::MouseButtonRelease, "1 0 " + alt + " (20,30)"),
                            line(EventType::KeyRelease, space + " " + alt),
                        }));
    // A single modifier release with an empty mask, -1 - 0 = -1.
    EXPECT_EQ(r.modifiers, std::vector<int>{-1});
    EXPECT_EQ(r.bridge.buttonMask(), 0);
    EXPECT_EQ(r.bridge.modifierMask(), 0);

    // Nothing is held any more, so a second loss and the real releases that may follow add
    // nothing, and the next press starts afresh.
    r.events.clear();
    r.modifiers.clear();
    r.bridge.handle(&out);
    r.mouse(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, {20, 30});
    r.key(QEvent::KeyRelease, Qt::Key_Space);
    EXPECT_TRUE(r.events.empty());
    EXPECT_TRUE(r.modifiers.empty());
    // A button mask of 1 and a modifier mask of 0 show that neither the old button nor Alt
    // lingers.
    r.mouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, {1, 2});
    EXPECT_EQ(r.events, std::vector<std::string>{line(EventType::MouseButtonPress, "1 1 0 (1,2)")});
}

TEST(InputBridge, WheelAndKeyNames)
{
    Recorder r;
    // The angle is the second of the two deltas, and its y of -120 is one notch towards the user.
    // It is passed on unscaled.
    QWheelEvent wheel(QPointF(4, 5), QPointF(4, 5), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    EXPECT_TRUE(r.bridge.handle(&wheel));
    QWheelEvent sideways(QPointF(4, 5), QPointF(4, 5), QPoint(), QPoint(120, 0), Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
    // A purely horizontal turn has a y of 0; it is left to the widget and nothing is recorded.
    EXPECT_FALSE(r.bridge.handle(&sideways));
    EXPECT_EQ(r.events, std::vector<std::string>{line(EventType::Wheel, "-120")});

    using K = zoEV::KeyCode;
    // Both Enter keys share one code. Shift has none because modifiers are reported through masks,
    // and F13 lies just past the last function key that is mapped.
    const std::pair<int, K> table[] = {
        {Qt::Key_A, K::KeyA},           {Qt::Key_Z, K::KeyZ},
        {Qt::Key_0, K::Key0},           {Qt::Key_9, K::Key9},
        {Qt::Key_F1, K::KeyF1},         {Qt::Key_F12, K::KeyF12},
        {Qt::Key_Enter, K::KeyReturn},  {Qt::Key_Return, K::KeyReturn},
        {Qt::Key_Delete, K::KeyDelete}, {Qt::Key_Escape, K::KeyEscape},
        {Qt::Key_F13, K::KeyNone},      {Qt::Key_Shift, K::KeyNone},
        {Qt::Key_Percent, K::KeyNone},
    };
    for (const auto& [qt, code] : table)
        EXPECT_EQ(zoQ::keyCodeOf(qt), code) << qt;
    // A key without a code is not consumed, so the widget can still act on it.
    EXPECT_FALSE(r.key(QEvent::KeyPress, Qt::Key_F13));
}

} // namespace
