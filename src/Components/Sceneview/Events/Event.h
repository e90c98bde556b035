// Input events as the host hands them over: the base, and those of the mouse and the keyboard.
// Events are immutable and counted. Positions are pixels of the view; timestamps are seconds.
#pragma once

#include "Keel/Linear/Point.h"
#include "Keel/Reference.h"
#include "Sceneview/Events/EventTypes.h"

namespace zoEV {

struct Point {
    int x = 0, y = 0;

    hyLinear::Point2 asPoint2() const { return {x, y}; }
    hyString::CString asString() const { return hyString::format("(%d,%d)", x, y); }

    bool operator==(const Point& other) const { return x == other.x && y == other.y; }
    bool operator!=(const Point& other) const { return !(*this == other); }
};

class Event : public hy::ReferenceCount {
public:
    EventType getType() const { return m_type; }

    hy::Reference<Event> clone() const { return onClone(); }
    // An event that ends the interaction that this one is part of, as if the pen or the fingers had
    // been lifted. Null for other input, and for an event that is an end already.
    hy::Reference<Event> createInteractionEnd() const { return onCreateInteractionEnd(); }

protected:
    explicit Event(EventType type) : m_type(type) {}

    virtual hy::Reference<Event> onClone() const = 0;
    virtual hy::Reference<Event> onCreateInteractionEnd() const { return nullptr; }

private:
    EventType m_type;
};

using Events = std::vector<hy::Reference<Event>>;

class MouseEvent : public Event {
public:
    MouseEvent(EventType type, int button, int buttonMask, int modifierMask, int clickCount,
               const Point& position, double timestamp)
        : Event(type), m_button(button), m_buttonMask(buttonMask), m_modifierMask(modifierMask),
          m_clickCount(clickCount), m_position(position), m_timestamp(timestamp)
    {}

    // The button that changed, and those that are held after the event.
    int getButton() const { return m_button; }
    int getButtonMask() const { return m_buttonMask; }
    int getModifierMask() const { return m_modifierMask; }
    int getClickCount() const { return m_clickCount; }
    const Point& getPosition() const { return m_position; }
    double getTimestamp() const { return m_timestamp; }

    bool isFirstButtonPress() const
    {
        return getType() == EventType::MouseButtonPress && m_buttonMask == m_button;
    }
    bool isFirstButtonPress(MouseButtonMask button) const
    {
        return isFirstButtonPress() && m_button == button;
    }
    bool isLastButtonRelease() const
    {
        return getType() == EventType::MouseButtonRelease && m_buttonMask == 0;
    }
    bool isLastButtonRelease(MouseButtonMask button) const
    {
        return isLastButtonRelease() && m_button == button;
    }

private:
    hy::Reference<Event> onClone() const override { return hy::make<MouseEvent>(*this); }

    int m_button;
    int m_buttonMask;
    int m_modifierMask;
    int m_clickCount;
    Point m_position;
    double m_timestamp;
};

class WheelEvent : public Event {
public:
    WheelEvent(EventType type, int buttonMask, int modifierMask, const Point& position, int delta)
        : Event(type), m_buttonMask(buttonMask), m_modifierMask(modifierMask), m_position(position),
          m_delta(delta)
    {}

    int getButtonMask() const { return m_buttonMask; }
    int getModifierMask() const { return m_modifierMask; }
    const Point& getPosition() const { return m_position; }
    int getDelta() const { return m_delta; }

private:
    hy::Reference<Event> onClone() const override { return hy::make<WheelEvent>(*this); }

    int m_buttonMask;
    int m_modifierMask;
    Point m_position;
    int m_delta;
};

class KeyEvent : public Event {
public:
    KeyEvent(EventType type, KeyCode keyCode, bool repeat, int modifierMask,
             hyString::IString string = {}, hyString::IString internString = {}, int cursorPos = 0,
             int anchorPos = 0)
        : Event(type), m_keyCode(keyCode), m_repeat(repeat), m_modifierMask(modifierMask),
          m_string(std::move(string)), m_internString(std::move(internString)),
          m_cursorPos(cursorPos), m_anchorPos(anchorPos)
    {}

    KeyCode getKeyCode() const { return m_keyCode; }
    bool isRepeat() const { return m_repeat; }
    int getModifierMask() const { return m_modifierMask; }
    // The text that the key produces, and the text that is still being composed.
    const hyString::IString& getString() const { return m_string; }
    const hyString::IString& getInternString() const { return m_internString; }
    int getCursorPos() const { return m_cursorPos; }
    int getAnchorPos() const { return m_anchorPos; }

private:
    hy::Reference<Event> onClone() const override { return hy::make<KeyEvent>(*this); }

    KeyCode m_keyCode;
    bool m_repeat;
    int m_modifierMask;
    hyString::IString m_string;
    hyString::IString m_internString;
    int m_cursorPos;
    int m_anchorPos;
};

// Of a mouse press, release, move or motion, or of the finger with the lowest id. (0,0) for all
// else, hover, wheel and pen included.
Point position(const Event& event);

} // namespace zoEV
