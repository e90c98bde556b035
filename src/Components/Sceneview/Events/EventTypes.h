// The enumerations of input and their names. The numbers are stored in property lists, and scripts
// match the names exactly, odd spellings included.
#pragma once

#include "Keel/String.h"

namespace zoEV {

enum class EventType {
    None,
    MouseButtonPress,
    MouseButtonRelease,
    MouseMove,   // With a button held.
    MouseMotion, // With none.
    Wheel,
    KeyPress,
    KeyRelease,
    ScrenTouch,
    MouseHover,
    PenDown,
    PenMove,
    PenUp,
    PenHover
};

// What a run of events has been recognised as. Dbl and Trpl count fingers, not repeats.
enum class InteractionType {
    Undecided,
    ClickMouse,
    DragMouse,
    PressMouse,
    TapTouch,
    DragTouch,
    DblTapTouch,
    DblDragTouch,
    PressTouch,
    DblPressTouch,
    TrplTapTouch,
    MouseMotion,
    MouseHover,
    Keyboard,
    DragPen,
    PressPen,
    TapPen
};

// clang-format off
enum class KeyCode {
    KeyNone, KeyEscape, KeyTab, KeyBackspace, KeyDelete, KeyReturn,
    KeyLeft, KeyUp, KeyRight, KeyDown, KeyHome, KeySpace,
    KeyA, KeyB, KeyC, KeyD, KeyE, KeyF, KeyG, KeyH, KeyI, KeyJ, KeyK, KeyL, KeyM,
    KeyN, KeyO, KeyP, KeyQ, KeyR, KeyS, KeyT, KeyU, KeyV, KeyW, KeyX, KeyY, KeyZ,
    Key0, Key1, Key2, Key3, Key4, Key5, Key6, Key7, Key8, Key9,
    KeyF1, KeyF2, KeyF3, KeyF4, KeyF5, KeyF6, KeyF7, KeyF8, KeyF9, KeyF10, KeyF11, KeyF12
};
// clang-format on

enum class TouchPhase { TouchBegan, TouchMoved, TouchStationary, TouchEnded, TouchCancelled };

// Bits of masks that are plain ints.
enum MouseButtonMask { ButtonLeft = 1, ButtonRight = 2, ButtonMiddle = 4 };
enum ModifierMask { ModifierShift = 1, ModifierCtrl = 2, ModifierAlt = 4, ModifierMeta = 8 };

// Empty for a value that is no enumerator.
hyString::CString asString(EventType type);
hyString::CString asString(KeyCode code);
hyString::CString asString(TouchPhase phase);
// The names of PressTouch, DblPressTouch and TrplTapTouch end in "Interaction" and do not parse.
hyString::CString asString(InteractionType type);

// For an unknown name these two give false and the first enumerator.
bool eventType(const hyString::CString& name, EventType& out);
bool interactionType(const hyString::CString& name, InteractionType& out);
// For an unknown name, false and `out` as it was.
bool getKeyCode(const hyString::CString& name, KeyCode& out);

// The names of the set bits, joined by commas.
hyString::CString modifiersAsString(int mask);
hyString::CString buttonsAsString(int mask);

// What a client that only knows the mouse is told in place of a one-finger or pen interaction.
InteractionType mapToMouse(InteractionType type);

} // namespace zoEV
