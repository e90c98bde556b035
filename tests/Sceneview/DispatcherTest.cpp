/*
 * Feeds synthetic events to a dispatcher and compares, as text, what its clients receive. The
 * dispatcher's parser holds events back until a gesture is recognised, fails or times out, and
 * then an interaction goes to a client as a begin, any number of continuations and an end.
 * Recorders stand in for the clients: they log each call, and their answers can be changed between
 * events. Time is moved by hand, so gesture timeouts happen exactly where a test puts them.
 */
#include "Sceneview/Events/Dispatcher.h"

#include "ManualTime.h"
#include "Sceneview/Events/Gestures/KeyClick.h"
#include "Sceneview/Events/Gestures/MouseGestures.h"
#include "Sceneview/Events/Gestures/PenGestures.h"
#include "Sceneview/Events/Gestures/TouchGestures.h"
#include "SyntheticEvents.h"
#include "Trellis/Services/Domain.h"

#include <gmock/gmock.h>

namespace zoEV {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Log = std::vector<std::string>;

// A client that writes each call down as what was called, the event's type and its x, such as "on
// MouseMove 40". One flag answers for interactions, keys, wheel and motion alike.
struct Recorder : Client {
    explicit Recorder(Dispatcher& dispatcher, bool multiTouch = false, bool front = false)
        : Client(dispatcher, multiTouch, front)
    {}

    bool acceptInteraction(InteractionType, const Event&) override { return accepts; }
    void beginInteraction(InteractionType type, const Event& event) override
    {
        note("begin " + asString(type), event);
    }
    void continueInteraction(InteractionType, const Event& event) override { note("on", event); }
    void endInteraction(InteractionType, const Event& event) override { note("end", event); }
    bool keyState(const KeyEvent& event) override { return note("key", event); }
    bool wheel(const WheelEvent& event) override { return note("wheel", event); }
    // Kept apart from the log, so that plain motion does not show up among the interactions a test
    // expects.
    bool mouseMotion(const MouseEvent& event) override
    {
        motions.push_back(event.getPosition().x);
        return accepts;
    }
    bool eavesdropping() const override { return eavesdrops; }

    bool note(const std::string& what, const Event& event)
    {
        log.push_back(what + " " + asString(event.getType()) + " " +
                      std::to_string(position(event).x));
        // The action is taken out before it runs, so it happens once and may set the next one. The
        // entry is already logged by then, but the answer is read afterwards, so an action must
        // not destroy its own recorder.
        if (const auto action = std::exchange(once, nullptr))
            action();
        return accepts;
    }
    // Empties the log, so that the next expectation sees only what came later.
    Log take() { return std::exchange(log, {}); }

    bool accepts = true;
    bool eavesdrops = false;
    std::function<void()> once;
    Log log;
    std::vector<int> motions;
};

class Dispatch : public testing::Test {
protected:
    // Adds the gestures in the order they are named, all with the same interval.
    template <class... Gestures>
    void install(double interval)
    {
        (parser.pushBackGesture(hy::make<Gestures>(interval)), ...);
    }

    void feed(const Events& events)
    {
        for (const auto& event : events)
            dispatcher.dispatch(*event);
    }

    // Needs a ClickMouse installed and an empty log. Tests use it as a probe: a whole click gets
    // through only if nothing earlier is still held or pending.
    void expectClickArrives()
    {
        feed({press(), release()});
        EXPECT_THAT(client.take(),
                    ElementsAre("begin ClickMouse MouseButtonPress 0", "end MouseButtonRelease 0"));
    }

    // The order matters: the client is destroyed before the dispatcher it refers to, and the clock
    // last.
    ManualTime time;
    Dispatcher dispatcher;
    Parser& parser = dispatcher.parser();
    Recorder client{dispatcher};
};

TEST_F(Dispatch, ClickDragAndHoldEachGiveOneBeginAndOneEnd)
{
    install<ClickMouse, DragMouse>(0.3);
    install<PressMouse>(0.5);
    expectClickArrives();

    client.motions.clear();
    feed({press(), moveTo(1), moveTo(2)});
    // Moves of 1 and 2 are too short for a drag. The one to 40 starts it, with the press at 0 as
    // its begin, and the short ones are not reported.
    EXPECT_THAT(client.log, IsEmpty());
    feed({moveTo(40), moveTo(50), release(60)});
    EXPECT_THAT(client.take(), ElementsAre("begin DragMouse MouseButtonPress 0", "on MouseMove 40",
                                           "on MouseMove 50", "end MouseButtonRelease 60"));
    // The plain motion route sees the press and the release, but not the moves of the drag.
    EXPECT_THAT(client.motions, ElementsAre(0, 60));

    feed({press()});
    // 0.45 seconds is past the click's interval but short of the 0.5 for the hold; 0.6 in all is
    // enough.
    time.advance(0.45);
    EXPECT_THAT(client.log, IsEmpty());
    time.advance(0.15);
    EXPECT_THAT(client.take(), ElementsAre("begin PressMouse MouseButtonPress 0"));
    feed({release()});
    EXPECT_THAT(client.take(), ElementsAre("end MouseButtonRelease 0"));
    EXPECT_EQ(time.armedTimers(), 0u);
}

TEST_F(Dispatch, AFailedClickDoesNotSwallowTheNextDrag)
{
    install<DragMouse>(0.3);
    // No click gesture is installed, so the first press and release fail; the second press must
    // start afresh.
    feed({press(), release(), press(), moveTo(40), release(40)});
    EXPECT_THAT(client.take(), ElementsAre("begin DragMouse MouseButtonPress 0", "on MouseMove 40",
                                           "end MouseButtonRelease 40"));
}

TEST_F(Dispatch, AfterATimeoutOnlyWhatIsHeldIsDropped)
{
    install<ClickMouse>(0.3);
    feed({press()});
    time.advance(1);
    EXPECT_EQ(parser.getState(), Parser::State::Failed);
    // The left button is still down after the failure, so everything up to its release is dropped,
    // the right button's click included.
    feed({press(0, ButtonRight), release(0, ButtonRight), release()});
    expectClickArrives();

    // Here the release comes before the timeout, nothing is held any more, and the next press must
    // count.
    feed({press(), release(kFar)});
    time.advance(1);
    expectClickArrives();
}

TEST_F(Dispatch, KeysGoToAGestureOrElseToTheKeyRoute)
{
    parser.pushBackGesture(hy::make<KeyClick>(std::set{KeyCode::KeyZ}));
    feed({keyDown(KeyCode::KeyA), keyUp(KeyCode::KeyA)});
    EXPECT_THAT(client.take(), ElementsAre("key KeyPress 0", "key KeyRelease 0"));

    // The gesture takes the first press, and the repeat goes by the key route while the
    // interaction is open.
    feed({keyDown(KeyCode::KeyZ), keyDown(KeyCode::KeyZ, 0, true), keyUp(KeyCode::KeyZ)});
    EXPECT_THAT(client.take(),
                ElementsAre("begin Keyboard KeyPress 0", "key KeyPress 0", "end KeyRelease 0"));

    // With Ctrl the same press begins and ends the interaction, so nothing waits for a release.
    feed({keyDown(KeyCode::KeyZ, ModifierCtrl)});
    EXPECT_THAT(client.take(), ElementsAre("begin Keyboard KeyPress 0", "end KeyPress 0"));
}

TEST_F(Dispatch, ALockedFocusThatRefusesKeysLeavesNoneHeld)
{
    install<ClickMouse>(0.3);
    feed({keyDown(KeyCode::KeyA)});
    client.take();
    client.lockFocus();
    client.accepts = false;
    feed({keyUp(KeyCode::KeyA), keyDown(KeyCode::KeyB)});
    // A locked focus gets clicks even though it refuses; twice, to show that no key is left held.
    expectClickArrives();
    expectClickArrives();

    // After the unlocking one more click still arrives; from the next on, the refusal counts.
    client.unlockFocus(false);
    expectClickArrives();
    feed({press(), release()});
    EXPECT_THAT(client.log, IsEmpty());
}

TEST_F(Dispatch, CancelledGesturesReportAtOnceAndStillEnd)
{
    install<ClickMouse>(0.3);
    feed({press()});
    parser.cancelGestures();
    feed({release()});
    // No gesture was recognised when the parser was cancelled, so the held press goes out as
    // Undecided.
    EXPECT_THAT(client.take(),
                ElementsAre("begin Undecided MouseButtonPress 0", "end MouseButtonRelease 0"));
    expectClickArrives();
}

TEST_F(Dispatch, TouchAndPenReachAMouseClientAsTheMouseAndCanBeCancelled)
{
    install<TapTouch, DragTouch, TapPen, DragPen>(0.3);
    // In front and refusing, the spy leaves the touch to the client but overhears it in its
    // original form, while the client gets mouse events.
    Recorder spy(dispatcher, true, true);
    spy.accepts = false;
    spy.eavesdrops = true;

    feed({touch({{3, kBegan, 5}}), touch({{3, kEnded, 5}})});
    EXPECT_THAT(client.take(),
                ElementsAre("begin ClickMouse MouseButtonPress 5", "end MouseButtonRelease 5"));
    EXPECT_THAT(spy.take(), ElementsAre("on ScrenTouch 5", "on ScrenTouch 5"));

    for (const Events& drag : {Events{touch({{3, kBegan}}), touch({{3, kMoved, 40}})},
                               Events{pen(EventType::PenDown, 0), pen(EventType::PenMove, 40)}}) {
        feed(drag);
        // The cancelling makes up an end at the last position, 40, without any release.
        dispatcher.cancelInteraction();
        EXPECT_THAT(client.take(), ElementsAre("begin DragMouse MouseButtonPress 0",
                                               "on MouseMove 40", "end MouseButtonRelease 40"));
    }

    spy.take();
    client.accepts = false;
    feed({touch({{3, kBegan}}), touch({{3, kEnded}})});
    // With no taker there is no interaction, and so nothing to overhear.
    EXPECT_THAT(spy.log, IsEmpty());
}

TEST_F(Dispatch, NothingFollowsTheEndOfAnInteractionThatAClientCancels)
{
    install<DragTouch>(0.3);
    // The begin sets a second action, which cancels during the first continuation. The move to 40
    // then shows only as the position of the end.
    client.once = [&] { client.once = [&] { dispatcher.cancelInteraction(); }; };
    feed({touch({{1, kBegan}}), touch({{1, kMoved, 1}}), touch({{1, kMoved, 40}})});
    EXPECT_THAT(client.take(), ElementsAre("begin DragMouse MouseButtonPress 0", "on MouseMove 1",
                                           "end MouseButtonRelease 40"));
}

TEST_F(Dispatch, TheFirstClientThatAcceptsTakesAnEventUnlessThereIsAFocus)
{
    Recorder front(dispatcher, false, true);
    Tracker tracker(dispatcher);
    std::vector<Client*> takers;
    tracker.sigClientChanged.addCallback([&](Client* taker) { takers.push_back(taker); });
    const WheelEvent wheel(EventType::Wheel, 0, 0, {}, 120);

    dispatcher.dispatch(wheel);
    dispatcher.dispatch(wheel);
    front.accepts = false;
    dispatcher.dispatch(wheel);
    front.lockFocus();
    dispatcher.dispatch(wheel);
    // The second wheel has the same taker and gives no signal. The last goes to the focus alone,
    // which refuses, so nobody takes it and the client is not asked.
    EXPECT_THAT(takers, ElementsAre(&front, &client, nullptr));
    EXPECT_EQ(client.log.size(), 1u);
}

TEST_F(Dispatch, AClientThatIsDestroyedGetsNothingFurther)
{
    install<ClickMouse>(0.3);
    auto tool = std::make_unique<Recorder>(dispatcher);
    tool->lockFocus();
    client.eavesdrops = true;
    client.once = [&] { tool.reset(); };
    feed({press(), release()});
    // The client overhears the tool's press and destroys the tool right there, so the release is
    // not delivered.
    EXPECT_THAT(client.take(), ElementsAre("on MouseButtonPress 0"));
    expectClickArrives();
}

TEST_F(Dispatch, EachDeliveryRunsInAContextOfItsKind)
{
    zoSupport::Domain domain;
    const zoSupport::Published published(domain);
    std::vector<int> modes;
    domain.sigEntered.addCallback([&](auto mode) { modes.push_back(int(mode)); });
    install<DragMouse>(0.3);
    feed({press(), moveTo(40), release(40), mouse(EventType::MouseHover, 0),
          keyDown(KeyCode::KeyA)});
    // Five events give seven contexts, because the drag's begin, continuation and end each enter
    // one besides the plain deliveries.
    EXPECT_THAT(modes, ElementsAre(4, 0, 1, 2, 4, 6, 3));
}

} // namespace
} // namespace zoEV
