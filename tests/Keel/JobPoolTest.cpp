/*
 * Checks when a job's function runs: in the pool's thread, in the thread that calls get(), or not
 * at all. Destroying a job that has not started drops it, while one that is running is waited for.
 */
#include "Keel/Thread/JobPool.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

using namespace hyUtil;

TEST(JobPool, AJobWithoutAPoolRunsWhenAskedAndNeverOtherwise)
{
    int runs = 0;
    {
        Job<int> asked(nullptr, [&] { return ++runs; });
        Job<int> dropped(nullptr, [&] { return ++runs; });
        Job<int> failing(nullptr, []() -> int { throw std::runtime_error("job"); });
        EXPECT_FALSE(asked.isDone());
        EXPECT_EQ(asked.get(), 1);
        EXPECT_THROW(failing.get(), std::runtime_error);
    }
    EXPECT_EQ(runs, 1);
}

TEST(JobPool, DestroyingAJobWaitsForItOnlyIfItHasStarted)
{
    JobPool pool(1);
    std::promise<void> started;
    std::atomic<bool> released{false};
    bool finished = false;
    bool droppedRan = false;
    {
        Job<void> running(&pool, [&] {
            started.set_value();
            while (!released)
                std::this_thread::yield();
            // Gives a destructor that did not wait the time to leave `finished` false.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            finished = true;
        });
        started.get_future().wait();

        // The pool's one thread is taken, so a job is either done by its owner or not at all.
        Job<std::thread::id> helped(&pool, [] { return std::this_thread::get_id(); });
        EXPECT_EQ(helped.get(), std::this_thread::get_id());
        // This temporary job is destroyed at once, while the pool's one thread is still held by
        // `running`, so it must never run.
        Job<void>(&pool, [&] { droppedRan = true; });
        released = true;
    }
    EXPECT_TRUE(finished);
    EXPECT_FALSE(droppedRan);
}
