/*
 * Makes watchers and intervals available to scripts once the reflection database asks for
 * registrations. A script creates a watcher, starts it, and then creates intervals, since a
 * watcher collects only those made while it watches. Both kinds of object attach to the published
 * manager.
 */
#include "Sceneview/Animation/Exposure.h"

#include "Reflection/ExposeClass.h"
#include "Reflection/ExposeFunction.h"
#include "Sceneview/Animation/Manager.h"
#include "Trellis/Services/Messages.h"

namespace zoANM {

namespace {

constexpr zoSupport::Priority kPriority(12, 0);

// Looked up at each call, so a manager published after registration is still found. Without one
// the script gets an exception instead of a null reference.
Manager& publishedManager()
{
    auto* manager = zoSupport::ci().find<Manager>();
    if (!manager)
        throw zoRFL::Exception("There is no animation manager");
    return *manager;
}

void onInitializeReflection(zoSupport::InitializeReflectionMsg& message)
{
    zoRFL::ExposeFunction functions(message.getDB(), "zoANM");
    functions.function("newAnimation",
                       [] { return hy::make<AttributeWatcher>(publishedManager()); });
    // Script intervals run once, not cyclically. The manager and the watchers keep only bare
    // pointers, so the caller's reference is what keeps the interval alive.
    functions.function("newAnimationInterval", [](double duration) {
        return hy::make<Interval>(publishedManager(), duration, false);
    });

    zoRFL::ExposeClass<AttributeWatcher> watcher(message.getDB());
    watcher.signal("onAnimate", &AttributeWatcher::onAnimateSignal);
    watcher.signal("onAnimationEnded", &AttributeWatcher::onAnimationEndedSignal);
    watcher.method("startWatching", &AttributeWatcher::start);
    watcher.method("stopWatching", &AttributeWatcher::stop);

    zoRFL::ExposeClass<Interval> interval(message.getDB());
    interval.property("duration", &Interval::duration, &Interval::setDuration);
    interval.propertyGet("value", &Interval::evaluate);
}

} // namespace

void initialize()
{
    static bool firstTime = true;
    if (auto* broadcaster = zoSupport::claimFirstTime(firstTime))
        broadcaster->getSignal<zoSupport::InitializeReflectionMsg>(kPriority).addCallback(
            &onInitializeReflection);
}

} // namespace zoANM
