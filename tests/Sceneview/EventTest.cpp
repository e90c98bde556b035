/*
 * Checks the event values themselves and the small helpers around them, without a dispatcher.
 * Events go to names, to property lists and back, to printed lines and into touch filters, and the
 * results are compared with exact texts or numbers. The filters, the text input and the velocity
 * keep state from call to call, so the order of the steps in their tests is part of what is
 * tested.
 */
#include "Sceneview/Events/EventPList.h"
#include "Sceneview/Events/MapEvent.h"
#include "Sceneview/Events/PrintEvent.h"
#include "Sceneview/Events/TextInput.h"
#include "Sceneview/Events/TouchFilters.h"
#include "Sceneview/Events/Velocity.h"
#include "SyntheticEvents.h"
#include "Trellis/Debug.h"
#include "Trellis/Environment.h"
#include "Trellis/PropertyList/JSON.h"

#include <gmock/gmock.h>

namespace zoEV {
namespace {

TEST(EventNames, KeepTheirOddSpellings)
{
    EventType type;
    // The name has one "e", and the usual spelling must fail and set the type back to None.
    EXPECT_TRUE(eventType("ScrenTouch", type));
    EXPECT_EQ(int(type), 8);
    EXPECT_FALSE(eventType("ScreenTouch", type));
    EXPECT_EQ(type, EventType::None);

    KeyCode code;
    // Parsing wants a small "k", though the name given for a code has a capital one. The 18 is
    // read after the failed call, so it is what that call leaves behind.
    EXPECT_TRUE(getKeyCode("keyG", code));
    EXPECT_FALSE(getKeyCode("KeyG", code));
    EXPECT_EQ(int(code), 18);
    EXPECT_EQ(asString(KeyCode::Key0), "Key0");

    for (int value = 0; value <= 16; ++value) {
        InteractionType parsed;
        // The names of 8, 9 and 10 do not read back; the result is then 0 and not what was there
        // before.
        const bool parses = value < 8 || value > 10;
        EXPECT_EQ(interactionType(asString(InteractionType(value)), parsed), parses);
        EXPECT_EQ(int(parsed), parses ? value : 0);
    }
    EXPECT_EQ(asString(InteractionType::PressTouch), "PressTouchInteraction");
    EXPECT_EQ(asString(InteractionType(17)), "");
    EXPECT_EQ(modifiersAsString(3), "Shift,Ctrl");
    // The mask 5 is 1 + 4, so the button with the value 2 is left out; names are joined by a comma
    // without a space.
    EXPECT_EQ(buttonsAsString(5), "ButtonLeft,ButtonMiddle");
}

TEST(TouchEvent, TellsStartsChangesAndEnds)
{
    // Joins every stage that holds, so an event that is two at once shows both.
    const auto stage = [](const hy::Reference<TouchEvent>& event) {
        return std::string(event->isInteractionStart() ? "start" : "") +
               (event->isInteractionChange() ? "change" : "") +
               (event->isInteractionEnd() ? "end" : "");
    };
    EXPECT_EQ(stage(touch({{1, kBegan}})), "start");
    EXPECT_EQ(stage(touch({{1, kMoved}})), "");
    EXPECT_EQ(stage(touch({{1, kEnded}, {2, TouchPhase::TouchCancelled}})), "end");
    // Without fingers both conditions hold, as there is none to contradict them.
    EXPECT_EQ(stage(touch({})), "startend");

    const auto joined = touch({{1, kMoved, -3}, {2, kBegan}});
    // A finger that joins another changes the interaction, while a lone move, as above, does not.
    EXPECT_EQ(stage(joined), "change");
    // In whole numbers (-3 + 0) / 2 is -1, rounded towards zero.
    EXPECT_EQ(joined->getMidpoint(), (Point{-1, 0}));
    joined->setLogicalInteractionStart();
    EXPECT_EQ(stage(joined), "start");

    const auto copy = hy::dynamicCast<TouchEvent>(joined->clone());
    EXPECT_TRUE(identical(*copy, *joined));
    // The copy is deep: equal in content, but with touch objects of its own.
    EXPECT_NE(copy->find(1), joined->find(1));
    EXPECT_FALSE(identical(*touch({{1, kMoved, 1}}), *touch({{1, kMoved, 2}})));
}

TEST(TouchEvent, WithoutFingersHasNoPositionAndNoMouseForm)
{
    const auto empty = touch({});
    EXPECT_FALSE(empty->getAnyTouch());
    EXPECT_EQ(position(*empty), Point());
    EXPECT_EQ(empty->getMidpoint(), Point());
    EXPECT_FALSE(empty->createInteractionEnd());
    // The same address: with no finger to make a mouse event from, the mapping hands back the
    // event it was given.
    EXPECT_EQ(&MapEvent(*empty, InteractionType::TapTouch).event(true), empty.get());
}

TEST(EventPList, WhatIsWrittenReadsBack)
{
    const auto text = [](const hy::Reference<zoPLST::Item>& item) {
        std::string json;
        EXPECT_TRUE(zoPLST::convertToJSON(item, json));
        return json;
    };
    for (
        const char* json :
        {R"({"type":3,"button":1,"buttonMask":5,"modifierMask":2,"clickCount":4,"position":[10,-3],"timestamp":12.5})",
         R"({"type":11,"position":[1,2],"timestamp":0.25,"pressure":0.5,"erase":true})",
         R"({"type":8,"touches":[{"id":7,"position":[1,2],"prevPosition":[3,4],"tapCount":2,"phase":1,"timestamp":9}]})"}) {
        const auto form = zoPLST::convertFromJSON(json);
        const auto event = asEvent(form);
        ASSERT_TRUE(event) << json;
        // Both sides are written by the same converter, so the spacing and key order of the text
        // above do not matter.
        EXPECT_EQ(text(asPList(*event)), text(form));
    }
    // Key and hover events have no written form, and asking for one gives null.
    EXPECT_FALSE(asPList(*keyDown(KeyCode::KeyA)));
    EXPECT_FALSE(asPList(*mouse(EventType::MouseHover, 0)));

    Point point;
    EXPECT_TRUE(zoPLST::convert(point, zoPLST::convertFromJSON("[3.9, -3.9]")));
    // Fractions are cut off towards zero, also below it.
    EXPECT_EQ(point, (Point{3, -3}));
}

// Most forms are a valid one from the test above with a single fault: a missing key, a position
// with one number, 3e9 where the coordinate must fit an int, a text as timestamp, or a phase of 5.
// Each must be refused as a whole, without a half-filled event.
TEST(EventPList, AFaultyFormGivesNoEvent)
{
    for (
        const char* json :
        {"[]", R"({"type":5})", R"({"type":1e30})", R"({"type":8})", R"({"type":8,"touches":[3]})",
         R"({"type":11,"position":[1,2],"timestamp":0,"pressure":0})",
         R"({"type":11,"position":[1],"timestamp":0,"pressure":0,"erase":true})",
         R"({"type":11,"position":[1,3e9],"timestamp":0,"pressure":0,"erase":true})",
         R"({"type":11,"position":[1,2],"timestamp":"now","pressure":0,"erase":true})",
         R"({"type":8,"touches":[{"id":7,"position":[1,2],"prevPosition":[3,4],"tapCount":2,"phase":5,"timestamp":9}]})"})
        EXPECT_FALSE(asEvent(zoPLST::convertFromJSON(json))) << json;
}

TEST(PrintEvent, WritesToItsChannelAndSkipsRepeats)
{
    testing::internal::CaptureStdout();
    // Comes before the channel is enabled, so it must leave no output; of the two key events after
    // it, the repeat is skipped.
    print(*press());
    zoSupport::Debug::getInstance().setEnabled(zoSupport::DebugCode::Events, true);
    print(*keyDown(KeyCode::KeyA, 0, true));
    print(*keyDown(KeyCode::KeyB, ModifierAlt));
    // The debug object is shared by the whole process, so the channel is closed again for the
    // tests that follow.
    zoSupport::Debug::getInstance().setEnabled(zoSupport::DebugCode::Events, false);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "KeyEvent:  type: KeyPress  key: KeyB  repeat: false  modifiers: Alt\n");
}

TEST(TextInput, TakesTextOnlyWhileEnabled)
{
    TextInput input;
    int signals = 0;
    input.sigEnableChanged.addCallback([&] { ++signals; });
    input.setString(L"ignored");
    // Joined, so that text in either string would show.
    EXPECT_EQ(input.getString() + input.getInternString(), L"");
    input.setEnable(true, L"12");
    input.setString(L"123");
    EXPECT_EQ(input.getString(), L"123");
    EXPECT_EQ(input.getDefaultString(), L"12");
    // Only the enabling signals; setting the text does not, and the default stays "12".
    EXPECT_EQ(signals, 1);
}

// Gives one state for each event, taken right after it. The filter is the caller's and keeps its
// state between calls.
template <class Filter>
std::vector<int> statesOf(Filter& filter, const Events& events)
{
    std::vector<int> states;
    for (const auto& event : events) {
        filter.event(*event);
        states.push_back(int(filter.getState()));
    }
    return states;
}

TEST(TouchFilters, FollowOneDragUntilReset)
{
    using testing::ElementsAre;
    const auto down = touch({{1, kBegan}});
    const auto moved = touch({{1, kMoved}});
    DragTouchFilter one;
    // A move without a start is ignored; then come start, move and end. After the end, new starts
    // give 0 until the reset.
    EXPECT_THAT(statesOf(one, {moved, down, moved, touch({{1, kEnded}}), down, down}),
                ElementsAre(0, 1, 2, 3, 0, 0));
    one.reset();
    EXPECT_THAT(statesOf(one, {down}), ElementsAre(1));

    const auto pair = touch({{4, kMoved}, {1, kMoved}});
    DblDragTouchFilter two;
    // Three fingers are too many, but two that are already moving will do.
    EXPECT_THAT(statesOf(two, {touch({{1, kBegan}, {2, kBegan}, {3, kBegan}}), pair, pair}),
                ElementsAre(0, 1, 2));
    // The event lists finger 4 first, yet it is the second touch.
    EXPECT_EQ(two.getTouch2()->getID(), 4);
    // Losing one finger ends the drag, and the pair's return does not start it again.
    EXPECT_THAT(statesOf(two, {moved, pair, pair}), ElementsAre(3, 0, 0));
    EXPECT_FALSE(two.getTouch1());
}

TEST(Velocity, AFlickCoastsByItsLastThreeSamples)
{
    // Divided by the display's resolution, so that the figures below hold on any display.
    Velocity velocity(600 / zoSupport::getDisplayDPI());
    double time;
    hyLinear::Point2 rest;
    velocity.start({-500, 7}, 0);
    velocity.extrapolate(time, rest);
    EXPECT_EQ(time, 0);
    EXPECT_EQ(rest, hyLinear::Point2(-500, 7));

    // The jump from -500 must not count: of the samples, the last three cover 60 in 0.2 seconds, a
    // speed of 300.
    velocity.update({0, 0}, 0.1);
    velocity.update({18, 24}, 0.2);
    velocity.update({36, 48}, 0.3);
    // Ends later at the same place, which must not lower the speed.
    velocity.end({36, 48}, 0.35);
    EXPECT_NEAR(velocity.value(), 300, 1e-9);
    velocity.extrapolate(time, rest);
    // Slowing by 600 a second, 300 is used up in 0.5 seconds, over 300 * 0.5 / 2 = 75. Along the
    // direction (0.6, 0.8) that is (45, 60).
    EXPECT_NEAR(time, 0.5, 1e-9);
    EXPECT_TRUE(equivalent(rest, hyLinear::Point2(36 + 45, 48 + 60)));
}

} // namespace
} // namespace zoEV
