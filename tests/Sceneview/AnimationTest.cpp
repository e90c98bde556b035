/*
 * Drives scheduled functions and animation intervals by hand, so that each frame and each second
 * is exact. The scheduler tests call the execution entry points of a counting scheduler directly.
 * The fixture's tests move a manual clock and then take the manager through one frame, whose
 * result tells whether more frames are wanted. Intervals and watchers share that manager and see
 * new time only through its frames.
 */
#include "ManualTime.h"
#include "Sceneview/Animation/AttributeWatcher.h"
#include "Sceneview/Animation/Interval.h"
#include "Sceneview/Animation/Manager.h"
#include "Trellis/Services/Domain.h"

#include <gmock/gmock.h>

namespace zoANM {
namespace {

// Whichever of the pair runs first destroys both, itself included, so the other must not run, nor
// the successor before the next pass: 1, then 1 + 10 = 11.
TEST(FunctionScheduler, HandlersMayMakeAndDestroyFunctions)
{
    zoEV::CountingScheduler scheduler;
    std::unique_ptr<zoEV::ScheduledFunction> pair[] = {scheduler.createFunction(),
                                                       scheduler.createFunction()};
    std::unique_ptr<zoEV::ScheduledFunction> successor;
    int runs = 0;
    for (auto& function : pair) {
        function->sigExecute.addCallback([&](auto*) {
            ++runs;
            pair[0].reset();
            pair[1].reset();
            // Likely at the address of one of the two.
            successor = scheduler.createFunction();
            successor->sigExecute.addCallback([&](auto*) {
                runs += 10;
                successor.reset();
                EXPECT_TRUE(scheduler.running());
            });
        });
    }

    scheduler.onExecution();
    EXPECT_EQ(runs, 1);
    scheduler.onExecution();
    EXPECT_EQ(runs, 11);
    // One start and one stop: the scheduler goes on through the moment when the pair is gone and
    // the successor not yet made.
    EXPECT_EQ(scheduler.starts, 1);
    EXPECT_EQ(scheduler.stops, 1);
}

TEST(FunctionScheduler, FunctionsBelongToTheDomainTheyWereMadeIn)
{
    zoEV::CountingScheduler scheduler;
    auto domain = std::make_unique<zoSupport::Domain>();
    zoSupport::Domain elsewhere;
    std::string log;
    domain->sigLeft.addCallback([&](auto) { log += "left "; });
    std::unique_ptr<zoEV::ScheduledFunction> early, late, doomed;
    {
        const zoSupport::Published published(*domain);
        early = scheduler.createFunction();
        late = scheduler.createFunction();
    }
    late->sigExecute.addCallback([&](auto*) { log += "ran"; });
    early.reset();

    scheduler.onExecution();
    scheduler.onExecutionWithoutContext();
    // The exact text allows one run only, after the domain was left.
    EXPECT_EQ(log, "left ran");

    {
        // Destroyed while another domain is published, the function must still sign off from the
        // one it was made in.
        const zoSupport::Published published(elsewhere);
        late.reset();
    }
    EXPECT_FALSE(scheduler.running()) << "each function leaves its own domain";

    {
        const zoSupport::Published published(*domain);
        doomed = scheduler.createFunction();
    }
    // The function outlives its domain here; its own destruction afterwards must not upset the
    // scheduler, which starts again for a new one.
    domain.reset();
    EXPECT_FALSE(scheduler.running());
    doomed.reset();
    late = scheduler.createFunction();
    EXPECT_TRUE(scheduler.running());
}

class Animation : public testing::Test {
protected:
    bool frameAfter(double seconds)
    {
        time.advance(seconds);
        manager.preUpdate();
        manager.preExecute();
        return manager.postUpdate();
    }

    zoEV::ManualTime time;
    Manager manager;
};

TEST_F(Animation, AnIntervalTurnsBackWithoutAJump)
{
    time.advance(1);
    const auto interval = hy::make<Interval>(manager, 10, false);
    EXPECT_EQ(interval->evaluate(), 0);
    frameAfter(4);
    interval->reverse();
    // Turning back keeps the value: 4 of 10 seconds give 0.4, and 3 seconds back leave 0.1.
    EXPECT_DOUBLE_EQ(interval->evaluate(), 0.4);
    frameAfter(3);
    EXPECT_NEAR(interval->evaluate(), 0.1, 1e-12);
    EXPECT_FALSE(frameAfter(1));
    interval->reverse();
    EXPECT_EQ(interval->evaluate(), 0);
}

TEST_F(Animation, ACyclicIntervalWrapsAndNeverRests)
{
    time.advance(1);
    const auto interval = hy::make<Interval>(manager, 4, true);
    // No frame has run since the clock moved by 1, so the interval starts a second ahead of the
    // manager: -1 / 4. After 9 more seconds it is at 9 / 4 = 2.25, which wraps to 0.25.
    EXPECT_EQ(interval->evaluate(), -0.25);
    EXPECT_TRUE(frameAfter(9));
    EXPECT_EQ(interval->evaluate(), 0.25);
    interval->setDuration(0);
    EXPECT_EQ(interval->evaluate(), 1);
}

TEST_F(Animation, FramesRunUntilOneAfterTheLastIntervalRests)
{
    const auto watcher = hy::make<AttributeWatcher>(manager);
    watcher->start(true);
    const auto interval = hy::make<Interval>(manager, 1, false);
    auto dropped = hy::make<Interval>(manager, 100, false);
    // Only intervals made between start and stop hold the watcher up, and a destroyed one no
    // longer does.
    watcher->stop();
    auto unwatched = hy::make<Interval>(manager, 100, false);
    dropped = nullptr;

    std::vector<double> values;
    watcher->onAnimateSignal().addCallback([&](auto*) { values.push_back(interval->evaluate()); });
    watcher->onAnimationEndedSignal().addCallback([&](auto*) {
        values.push_back(-1);
        unwatched = nullptr;
    });
    int frames = 0;
    for (; time.animation().running() && frames < 100; ++frames)
        frameAfter(0.25);
    // The fourth frame reaches 1 and gives the end signal in place of a value; the fifth is the
    // one after.
    EXPECT_THAT(values, testing::ElementsAre(0.25, 0.5, 0.75, -1));
    EXPECT_EQ(frames, 5);
}

TEST_F(Animation, AHandlerMayDropItsWatcher)
{
    auto watcher = hy::make<AttributeWatcher>(manager);
    watcher->start(true);
    const auto interval = hy::make<Interval>(manager, 1, false);
    int references = 0;
    watcher->onAnimateSignal().addCallback([&](auto*) { watcher = nullptr; });
    // The sender is still alive with one reference, held by the delivery itself, since the handler
    // before dropped the test's.
    watcher->onAnimateSignal().addCallback([&](auto* sender) { references = sender->refCount(); });
    frameAfter(0.5);
    EXPECT_EQ(references, 1);
}

} // namespace
} // namespace zoANM
