#include "Sceneview/Events/EventTypes.h"

#include <algorithm>

namespace zoEV {

namespace {

// Each table is indexed by its enumeration's values.
constexpr const char* kEventNames[] = {
    "None",     "MouseButtonPress", "MouseButtonRelease", "MouseMove",  "MouseMotion", "Wheel",
    "KeyPress", "KeyRelease",       "ScrenTouch",         "MouseHover", "PenDown",     "PenMove",
    "PenUp",    "PenHover"};

constexpr const char* kInteractionNames[] = {
    "Undecided",   "ClickMouse",   "DragMouse",  "PressMouse",    "TapTouch",     "DragTouch",
    "DblTapTouch", "DblDragTouch", "PressTouch", "DblPressTouch", "TrplTapTouch", "MouseMotion",
    "MouseHover",  "Keyboard",     "DragPen",    "PressPen",      "TapPen"};

constexpr const char* kKeyNames[] = {
    "KeyNone", "KeyEscape", "KeyTab",  "KeyBackspace", "KeyDelete", "KeyReturn", "KeyLeft",
    "KeyUp",   "KeyRight",  "KeyDown", "KeyHome",      "KeySpace",  "KeyA",      "KeyB",
    "KeyC",    "KeyD",      "KeyE",    "KeyF",         "keyG",      "KeyH",      "KeyI",
    "KeyJ",    "KeyK",      "KeyL",    "KeyM",         "KeyN",      "KeyO",      "KeyP",
    "KeyQ",    "KeyR",      "KeyS",    "KeyT",         "KeyU",      "KeyV",      "KeyW",
    "KeyX",    "KeyY",      "KeyZ",    "Key0",         "Key1",      "Key2",      "Key3",
    "Key4",    "Key5",      "Key6",    "Key7",         "Key8",      "Key9",      "KeyF1",
    "KeyF2",   "KeyF3",     "KeyF4",   "KeyF5",        "KeyF6",     "KeyF7",     "KeyF8",
    "KeyF9",   "KeyF10",    "KeyF11",  "KeyF12"};

constexpr const char* kPhaseNames[] = {"TouchBegan", "TouchMoved", "TouchStationary", "TouchEnded",
                                       "TouchCancelled"};

static_assert(std::size(kEventNames) == size_t(EventType::PenHover) + 1);
static_assert(std::size(kInteractionNames) == size_t(InteractionType::TapPen) + 1);
static_assert(std::size(kKeyNames) == size_t(KeyCode::KeyF12) + 1);

template <class Enum, size_t N>
std::string nameOf(const char* const (&names)[N], Enum value)
{
    return size_t(value) < N ? names[size_t(value)] : "";
}

template <class Enum, size_t N>
bool parse(const char* const (&names)[N], const std::string& name, Enum& out)
{
    const size_t index = std::find(names, names + N, name) - names;
    if (index < N)
        out = Enum(index);
    return index < N;
}

std::string bitNames(int mask, std::initializer_list<const char*> names)
{
    std::string text;
    for (const char* name : names) {
        if (mask & 1)
            text.append(text.empty() ? "" : ",").append(name);
        mask >>= 1;
    }
    return text;
}

} // namespace

hyString::CString asString(EventType type)
{
    return nameOf(kEventNames, type);
}

hyString::CString asString(KeyCode code)
{
    return nameOf(kKeyNames, code);
}

hyString::CString asString(TouchPhase phase)
{
    return nameOf(kPhaseNames, phase);
}

hyString::CString asString(InteractionType type)
{
    const bool hasSuffix =
        type >= InteractionType::PressTouch && type <= InteractionType::TrplTapTouch;
    return nameOf(kInteractionNames, type) + (hasSuffix ? "Interaction" : "");
}

bool eventType(const hyString::CString& name, EventType& out)
{
    out = EventType::None;
    return parse(kEventNames, name, out);
}

bool interactionType(const hyString::CString& name, InteractionType& out)
{
    out = InteractionType::Undecided;
    return parse(kInteractionNames, name, out);
}

bool getKeyCode(const hyString::CString& name, KeyCode& out)
{
    return parse(kKeyNames, name, out);
}

hyString::CString modifiersAsString(int mask)
{
    return bitNames(mask, {"Shift", "Ctrl", "Alt", "Meta"});
}

hyString::CString buttonsAsString(int mask)
{
    return bitNames(mask, {"ButtonLeft", "ButtonRight", "ButtonMiddle"});
}

InteractionType mapToMouse(InteractionType type)
{
    switch (type) {
    case InteractionType::TapTouch:
    case InteractionType::TapPen:
        return InteractionType::ClickMouse;
    case InteractionType::DragTouch:
    case InteractionType::DragPen:
        return InteractionType::DragMouse;
    case InteractionType::PressTouch:
    case InteractionType::PressPen:
        return InteractionType::PressMouse;
    default:
        return type;
    }
}

} // namespace zoEV
