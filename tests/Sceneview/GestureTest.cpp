/*
 * Feeds hand-made lists of input events to gesture recognizers and checks the verdicts that come
 * back. The mouse, pen and touch tables go through expectVerdicts, which hands a case's whole
 * event list and elapsed time to newly built gestures in one call. The last two tests instead keep
 * one object over several calls, because they check the state that it carries from call to call.
 */
#include "Sceneview/Events/Gestures/KeyClick.h"
#include "Sceneview/Events/Gestures/MouseGestures.h"
#include "Sceneview/Events/Gestures/PenGestures.h"
#include "Sceneview/Events/Gestures/TouchGestures.h"
#include "Sceneview/Events/Gestures/TouchState.h"
#include "SyntheticEvents.h"

#include <gtest/gtest.h>

namespace zoEV {
namespace {

// Passed to the constructor of the gestures under test. kEarly lies below it and kLate above it,
// so a case picks its side of the limit by its choice of constant.
constexpr double kInterval = 0.5;
constexpr double kEarly = 0.1;
constexpr double kLate = 0.6;

struct Case {
    const char* name;
    Events events;
    double elapsed;
    // A letter for each gesture: Recognized, Failed, or ? for possible.
    std::string expected;
};

// Builds a new gesture for each letter, so no decision leaks from one case into the next. The
// numeric value of the state indexes "?RF", which ties the test to the enum order possible,
// recognized, failed. Letters follow the order of the template arguments, so adding a gesture
// means adding a letter to every row.
template <class... Gestures>
void expectVerdicts(const std::vector<Case>& cases)
{
    for (const Case& run : cases) {
        const std::string verdicts{
            "?RF"[int(Gestures(kInterval).getState(run.events, run.elapsed))]...};
        EXPECT_EQ(verdicts, run.expected) << run.name;
    }
}

// Holding still past the interval is enough for DragMouse: "held" gives FRR without any movement.
TEST(Gestures, OfTheMouseTellClickDragAndPress)
{
    expectVerdicts<ClickMouse, DragMouse, PressMouse>({
        {"just down", {press(), moveTo(kNear)}, kEarly, "???"},
        {"click", {press(), release(kNear)}, kEarly, "RFF"},
        {"slow click", {press(), release()}, kLate, "FRR"},
        {"held", {press()}, kLate, "FRR"},
        {"moved", {press(), moveTo(kFar)}, kEarly, "FRF"},
        {"released far away", {press(), release(kFar)}, kEarly, "?RF"},
        {"other button released", {press(), release(0, ButtonRight)}, kEarly, "?FF"},
        {"key in between", {press(kFar), keyDown(KeyCode::KeyA)}, kEarly, "??F"},
        {"no press", {release()}, kEarly, "FFF"},
    });
}

// A pen sample carries its own time, which counts as well as the elapsed time: "slow tap" passes
// kEarly as elapsed, yet its sample at kLate fails the tap. In "there and back" the pen ends where
// it began, and just the merged sample at kFar makes it a drag.
TEST(Gestures, OfThePenJudgeMergedSamplesToo)
{
    const auto down = pen(EventType::PenDown, 0);
    expectVerdicts<TapPen, DragPen, PressPen>({
        {"just down", {down, pen(EventType::PenMove, kNear)}, kEarly, "???"},
        {"tap", {down, pen(EventType::PenUp, kNear, kEarly)}, kEarly, "RFF"},
        {"slow tap", {down, pen(EventType::PenUp, 0, kLate)}, kEarly, "FRR"},
        {"silent", {down}, kLate, "F?R"},
        {"trembling", {down, pen(EventType::PenMove, kNear, kLate)}, kEarly, "FRR"},
        {"there and back", {down, pen(EventType::PenMove, 0, 0, {{{kFar, 0}}})}, kEarly, "FRF"},
        {"lifted after a stray sample",
         {down, pen(EventType::PenUp, 0, 0, {{{kFar, 0}}})},
         kEarly,
         "RRF"},
        {"hover", {down, pen(EventType::PenHover, kFar)}, kEarly, "??F"},
        {"no pen", {press()}, kEarly, "FFF"},
    });
}

TEST(Gestures, OfTouchCountFingers)
{
    const auto one = touch({{1, kBegan}});
    const auto second = touch({{1, kStill}, {2, kBegan}});
    const auto three = touch({{1, kBegan}, {2, kBegan}, {3, kBegan}});
    // Finger 1 rests while finger 2 goes to x. The merged samples are earlier positions, listed by
    // finger.
    const auto spread = [](double time, int x, std::vector<HistoricalTouch> merged = {}) {
        return touch({{1, kStill}, {2, kMoved, x}}, time, merged);
    };
    // The limit itself still counts as in time for a double press: at exactly 0.5 its letter is ?,
    // at 0.6 it is R. The double drag has already failed at 0.5. A merged sample at kFar makes a
    // double drag when finger 1 has a sample too, but leaves the verdict open when finger 2 alone
    // has one.
    expectVerdicts<TapTouch, DragTouch, PressTouch, DblTapTouch, DblDragTouch, DblPressTouch,
                   TrplTapTouch>({
        {"just down", {one}, kEarly, "???????"},
        {"tap", {one, touch({{1, kEnded, kNear}})}, kEarly, "RFFFFFF"},
        {"drag", {one, touch({{1, kMoved, kFar}})}, kEarly, "FRFFFFF"},
        {"held", {one}, kLate, "FRRFFFF"},
        {"held, by its own clock", {one, touch({{1, kStill}}, kLate)}, kEarly, "??R?F??"},
        {"two tap", {one, second, touch({{1, kEnded}, {2, kEnded}})}, kEarly, "FFFRFFF"},
        {"two held", {one, second}, kLate, "FFFFFRF"},
        {"two until the interval", {one, second}, kInterval, "FFF?F??"},
        {"two drag", {one, second, spread(kEarly, kFar)}, kEarly, "FFFFRFF"},
        {"two drag too late", {one, second, spread(kLate, kFar)}, kEarly, "FFFFFFF"},
        {"second finger too late",
         {one, touch({{1, kStill}, {2, kBegan}}, kLate)},
         kEarly,
         "FFF?F??"},
        {"merged drag", {one, second, spread(0, 0, {{2, {kFar, 0}}, {1, {}}})}, kEarly, "FFF?R??"},
        {"other second finger",
         {one, second, touch({{1, kStill}, {3, kBegan, kFar}})},
         kEarly,
         "FFF????"},
        {"merged sample of one finger",
         {one, second, spread(0, 0, {{2, {kFar, 0}}})},
         kEarly,
         "FFF????"},
        {"three tap", {three, touch({{1, kEnded}, {2, kEnded}, {3, kEnded}})}, kEarly, "FFFFFFR"},
        {"no start", {touch({{1, kMoved}})}, kEarly, "FFFFFFF"},
        {"no fingers", {touch({})}, kEarly, "FFFFFFF"},
        {"no touch", {one, press()}, kEarly, "FFFFFFF"},
    });

    // The press starts at the event that brings the second finger down, which is index 2 here, not
    // at the first touch.
    DblPressTouch held(kInterval);
    held.getState({one, touch({{1, kStill}}), second, spread(0, 0)}, kLate);
    EXPECT_EQ(held.startIndex(), 2);
}

TEST(Gestures, KeepADecisionUntilReset)
{
    // The second call passes the right key and still gets Failed, since the first call has settled
    // the matter until resetState.
    KeyClick escape({KeyCode::KeyEscape});
    EXPECT_EQ(escape.getState({keyDown(KeyCode::KeyA)}, 0), Gesture::State::Failed);
    EXPECT_EQ(escape.getState({keyDown(KeyCode::KeyEscape)}, 0), Gesture::State::Failed);
    escape.resetState();
    EXPECT_EQ(escape.getState({keyDown(KeyCode::KeyEscape)}, 0), Gesture::State::Recognized);
}

TEST(TouchState, FingersSetOutAnewWhenOneLifts)
{
    TouchState state;
    // Looks the touch up again on each call, so that a check reads it as the latest event left it.
    const auto first = [&] { return *state.getTouches().at(1); };
    state.event(*touch({{1, kBegan}, {2, kBegan}}, 1));
    EXPECT_EQ(state.getInterval(first()), 0);

    state.event(*touch({{1, kStill}, {2, kStill}}, 2));
    state.event(*touch({{1, kMoved, kFar}, {2, kStill}}, 4));
    EXPECT_TRUE(state.anyMoved());
    // Age runs from the touch's first event, 4 - 1 = 3, and the interval from the event before, 4
    // - 2 = 2.
    EXPECT_EQ(state.getAge(first()), 3);
    EXPECT_EQ(state.getInterval(first()), 2);

    // Finger 1 is still at kFar, away from where it began, but the lift of finger 2 clears the
    // moved state. After the reset its origin is kFar too.
    state.event(*touch({{1, kStill, kFar}, {2, kEnded}}, 5));
    EXPECT_FALSE(state.anyMoved());
    state.reset();
    EXPECT_EQ(state.getOrigin(first()), (Point{kFar, 0}));
}

} // namespace
} // namespace zoEV
