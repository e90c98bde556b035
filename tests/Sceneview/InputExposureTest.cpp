/*
 * Checks what Lua scripts can do with input events, timers and animations. The fixture exposes the
 * native types to a Lua state, the tests put native objects into globals, and the scripts assert
 * on them. Time passes just when a test advances the manual clock.
 */
#include "LuaHost.h"
#include "ManualTime.h"
#include "Reflection/ExposeFunction.h"
#include "Sceneview/Animation/Exposure.h"
#include "Sceneview/Animation/Manager.h"
#include "Sceneview/Events/Exposure.h"
#include "SyntheticEvents.h"

namespace zoEV {
namespace {

// The broadcaster is declared and published before lua, whose constructor broadcasts a message.
class InputScripts : public testing::Test {
protected:
    ManualTime time;
    zoANM::Manager manager;
    zoSupport::Broadcaster broadcaster;
    zoSupport::Published<zoSupport::Broadcaster> publishedBroadcaster{broadcaster};
    LuaHost lua{[](zoRFL::Database* database) {
        zoEV::initialize();
        zoANM::initialize();
        zoRFL::ExposeFunction echo(database, "echo");
        echo.function("key", [](KeyCode code) { return code; });
        echo.function("point", [](Point point) { return point; });
    }};
};

TEST_F(InputScripts, ReadEventsByName)
{
    lua.set("click", press(12, ButtonRight));
    lua.set("key", keyDown(KeyCode::KeyG));
    lua.set("stroke", pen(EventType::PenMove, 0));
    // Key names are matched by case: the key is called "keyG", so "KeyG" turns into "KeyNone".
    // Coordinates lose their fraction towards zero, so -3.9 becomes -3.
    lua.run(R"(
        assert(click.type == "MouseButtonPress" and click.button == 2 and click.position[1] == 12)
        assert(key.keyCode == "keyG" and stroke.type == "PenMove")
        assert(echo.key("KeyF12") == "KeyF12" and echo.key("KeyG") == "KeyNone")
        assert(echo.point({3.9, -3.9})[2] == -3))");
}

TEST_F(InputScripts, ATimerFiresAfterTheScriptHasLetGoOfIt)
{
    lua.set("timers", static_cast<Timers*>(&time));
    // The script keeps no reference to the timer, and the forced collection would take it if
    // nothing else held it.
    lua.run(R"(
        function ring() rang = true end
        timers.create(2).sigTimer = ring
        collectgarbage())");
    time.advance(1);
    lua.run("assert(not rang)");
    time.advance(1);
    lua.run("assert(rang)");
}

TEST_F(InputScripts, RunAnAnimation)
{
    // Animations can't be created until the manager is published.
    lua.run("assert(not pcall(zoANM.newAnimation))");
    const zoSupport::Published published(manager);
    lua.run(R"(
        log = ""
        watcher = zoANM.newAnimation()
        watcher.startWatching(true)
        interval = zoANM.newAnimationInterval(1)
        interval.duration = 4
        watcher.stopWatching()
        function step() log = log .. interval.value .. " " end
        function finish() log = log .. "end" end
        watcher.onAnimate = step
        watcher.onAnimationEnded = finish)");
    // Steps of one second in a duration of 4 give quarters. Six frames outlast the animation, so
    // the log also shows that nothing follows "end".
    for (int frame = 0; frame < 6; ++frame) {
        time.advance(1);
        manager.preUpdate();
        manager.preExecute();
        manager.postUpdate();
    }
    lua.run(R"(assert(log == "0.25 0.5 0.75 end", log))");
}

} // namespace
} // namespace zoEV
