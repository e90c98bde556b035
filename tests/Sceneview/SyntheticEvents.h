// Short ways to write input. Everything happens on the line y = 0.
#pragma once

#include "Sceneview/Events/PenEvent.h"
#include "Sceneview/Events/TouchEvent.h"

namespace zoEV {

// Distances on either side of the threshold of movement.
constexpr int kNear = 1;
constexpr int kFar = 40;

// A press or a move reports its button as held, while a release reports none held, because the
// button is already up by then.
inline hy::Reference<Event> mouse(EventType type, int x, int button = ButtonLeft)
{
    const bool held = type == EventType::MouseButtonPress || type == EventType::MouseMove;
    return hy::make<MouseEvent>(type, button, held ? button : 0, 0, 1, Point{x, 0}, 0);
}

inline auto press(int x = 0, int button = ButtonLeft)
{
    return mouse(EventType::MouseButtonPress, x, button);
}
// Has the left button held, so it stands for a drag and not for a hover.
inline auto moveTo(int x)
{
    return mouse(EventType::MouseMove, x);
}
inline auto release(int x = 0, int button = ButtonLeft)
{
    return mouse(EventType::MouseButtonRelease, x, button);
}

inline hy::Reference<Event> keyDown(KeyCode code, int modifiers = 0, bool repeat = false)
{
    return hy::make<KeyEvent>(EventType::KeyPress, code, repeat, modifiers);
}

inline hy::Reference<Event> keyUp(KeyCode code)
{
    return hy::make<KeyEvent>(EventType::KeyRelease, code, false, 0);
}

// Without merged samples the event gets a null history, not an empty one.
inline hy::Reference<Event> pen(EventType type, int x, double time = 0,
                                std::vector<HistoricalPenEvent> merged = {})
{
    const auto history = merged.empty() ? nullptr : hy::make<HistoricalPenData>(merged);
    return hy::make<PenEvent>(type, Point{x, 0}, time, 0.5f, false, history);
}

// The position may be left out, so {1, kEnded} is a finger at x 0. touch unpacks the fields by
// position, so their order must stay as it is.
struct Finger {
    int id;
    TouchPhase phase;
    int x = 0;
};

constexpr auto kBegan = TouchPhase::TouchBegan;
constexpr auto kMoved = TouchPhase::TouchMoved;
constexpr auto kStill = TouchPhase::TouchStationary;
constexpr auto kEnded = TouchPhase::TouchEnded;

// The merged records, if any, are one sample.
inline hy::Reference<TouchEvent> touch(const std::vector<Finger>& fingers, double time = 0,
                                       std::vector<HistoricalTouch> merged = {})
{
    // Touches are stored by finger id; if an id is listed twice, the later entry replaces the
    // earlier. All of them share the one time passed in.
    Touches touches;
    for (const auto& [id, phase, x] : fingers)
        touches[id] = hy::make<Touch>(id, Point{x, 0}, Point{x, 0}, 1, phase, time);
    return hy::make<TouchEvent>(touches, merged.empty() ? nullptr
                                                        : hy::make<HistoricalTouchData>(1, merged));
}

} // namespace zoEV
