/*
 * Checks the thread pools, the task queue built for work that spawns more work, and the basic
 * thread, queue and lock types. CountVisits and TreeTask are the workloads: one shows whether a
 * range was split without gaps or overlaps, the other whether each task ran and was destroyed. The
 * tests count results instead of timing them, so they hold for any number of workers and any
 * interleaving.
 */
#include "Keel/Thread/Thread.h"

#include "Keel/Thread/Queue.h"
#include "Keel/Thread/RunQueue.h"
#include "Keel/Thread/TaskQueue.h"
#include "Keel/Thread/ThreadPool.h"

#include <gmock/gmock.h>

#include <stdexcept>
#include <thread>

using namespace hyUtil;

namespace {

// Each job increments only the items of its own JobRange, so the plain ints need no lock as long
// as ranges don't overlap. The size 1003 is 17 * 59, which most small job counts don't divide, so
// the ranges come out uneven.
struct CountVisits : ThreadedAlgBase {
    void initialize(int) override { visits.assign(1003, 0); }
    void threadFunc(int job, int numJobs) override
    {
        const JobRange range(visits.size(), job, numJobs);
        for (auto item = range.begin; item < range.end; ++item)
            ++visits[item];
    }
    // A skipped item would leave a 0 and an item in two ranges a 2, and either makes the
    // comparison fail.
    void finalize() override { eachOnce = visits == std::vector<int>(1003, 1); }

    std::vector<int> visits;
    bool eachOnce = false;
};

// Tasks touch these from several threads, so both are atomic. The tasks keep a reference, so a
// Census must outlive its batch.
struct Census {
    std::atomic<int> alive{0};
    std::atomic<int> executed{0};
};

// Hands out two follow-ups for each level of depth; a negative depth throws.
struct TreeTask : ThreadedTask {
    TreeTask(Census& census, int depth) : census(census), depth(depth) { ++census.alive; }
    ~TreeTask() override { --census.alive; }
    void execute() override
    {
        // The throw comes before the count, so a failed task is never part of executed.
        if (depth < 0)
            throw std::runtime_error(std::to_string(depth));
        ++census.executed;
    }
    std::unique_ptr<ThreadedTask> postExecute(int index) override
    {
        // A task of depth d grows into a full binary tree of 2^(d+1) - 1 tasks: 15 for depth 3 and
        // 7 for depth 2. The null pointer ends the follow-ups.
        return depth > 0 && index < 2 ? std::make_unique<TreeTask>(census, depth - 1) : nullptr;
    }

    Census& census;
    int depth;
};

} // namespace

TEST(ThreadPool, TakesNestedRunsFromSeveralThreads)
{
    const std::vector<ThreadPool*> pools{
        &ThreadPool::get(), &ThreadPool::get(ThreadPool::Priority::High),
        &ThreadPool::getSingleThreadedPool(), &ThreadPool::get(ThreadPool::Priority::Low)};
    std::atomic<int> complete{0};
    std::vector<std::thread> callers;
    for (int i = 0; i < 4; ++i) {
        callers.emplace_back([&, i] {
            pools[i]->forEach(25, [&](std::size_t index) {
                CountVisits algorithm;
                // Jobs of each pool start runs on all four pools, their own included. This would
                // hang if a run merely waited for a free worker while the workers themselves were
                // waiting.
                pools[index % pools.size()]->run(algorithm);
                complete += algorithm.eachOnce;
            });
        });
    }
    for (auto& caller : callers)
        caller.join();
    // Four callers with 25 jobs each, and each job adds 1 only if its nested run was complete.
    EXPECT_EQ(complete, 100);
}

TEST(ThreadPool, RethrowsAFailedJobOnEveryPool)
{
    for (ThreadPool* pool :
         {&ThreadPool::get(ThreadPool::Priority::Low), &ThreadPool::get(),
          &ThreadPool::get(ThreadPool::Priority::High), &ThreadPool::getSingleThreadedPool()}) {
        std::atomic<int> started{0};
        EXPECT_THROW(pool->forEach(64,
                                   [&](std::size_t index) {
                                       ++started;
                                       if (index == 40)
                                           throw std::runtime_error("job 40");
                                   }),
                     std::runtime_error);
        // How many jobs begin is left open, since a failure may keep later ones from starting.
        EXPECT_GT(started, 0);
    }
}

TEST(TaskQueue, RunsEveryFollowUpAndThenRethrowsTheEarliestFailure)
{
    Census census;
    auto batch = ThreadedTaskQueue::get().openBatch();
    for (int depth : {3, -1, 2, -2})
        batch.add(std::make_unique<TreeTask>(census, depth));
    // Two tasks throw, and the one added first wins, whichever thread gets there first. The trees
    // of the other two still run to their end.
    EXPECT_THAT([&] { batch.run(); }, testing::ThrowsMessage<std::runtime_error>("-1"));
    EXPECT_EQ(census.executed, 15 + 7);
    EXPECT_EQ(census.alive, 0);
}

TEST(TaskQueue, BatchesStartedInsideJobsFinishAndAbandonedOnesLeaveNothing)
{
    Census census;
    std::atomic<int> failures{0};
    ThreadPool::get().forEach(16, [&](std::size_t job) {
        auto batch = ThreadedTaskQueue::get().openBatch();
        batch.add(std::make_unique<TreeTask>(census, 3));
        batch.start();
        // Tasks may join a batch that is already running. Jobs 0, 4, 8 and 12 add the failing one,
        // which gives the 4 failures, and the other 12 add a tree of 7.
        batch.add(std::make_unique<TreeTask>(census, job % 4 ? 2 : -1));
        try {
            batch.run();
        } catch (const std::runtime_error&) {
            ++failures;
        }
    });
    EXPECT_EQ(census.executed, 16 * 15 + 12 * 7);
    EXPECT_EQ(failures, 4);
    EXPECT_EQ(census.alive, 0);

    Census abandoned;
    {
        auto batch = ThreadedTaskQueue::get().openBatch();
        batch.add(std::make_unique<TreeTask>(abandoned, 3));
        batch.start();
    }
    EXPECT_EQ(abandoned.alive, 0);
    // Dropping a batch without run() either discards its tree or lets it finish, so a part of the
    // 15 is never seen. It has settled by the time the batch is gone, or alive could still be
    // above 0.
    EXPECT_TRUE(abandoned.executed == 0 || abandoned.executed == 15) << abandoned.executed;
}

TEST(RunQueue, RunsPostedWorkInOrderOnTheServingThread)
{
    hyThread::RunQueue queue;
    std::string order;
    int wakeUps = 0;
    queue.setWakeUp([&] { ++wakeUps; });
    std::thread([&] {
        queue.post([&] {
            order += 'a';
            queue.post([&] { order += 'c'; });
        });
        queue.post([&] { order += 'b'; });
    }).join();
    // Posting runs nothing by itself, even though the posting thread has ended.
    EXPECT_EQ(order, "");
    queue.drain();
    EXPECT_EQ(order, "abc");
    // The work posted during the drain runs in that same drain, and wakes the server like the
    // other two.
    EXPECT_EQ(wakeUps, 3);
}

TEST(Thread, HandsItemsOverInOrderAndReportsAStartTwice)
{
    hyThread::Queue<int> toWorker, fromWorker;
    hyThread::Thread worker;
    worker.sigRun.addCallback([&](hyThread::Thread&) {
        // A negative item tells the worker to stop; without the -1 below, join() would never
        // return.
        for (int item; (item = toWorker.pop()) >= 0;)
            fromWorker.push(item * item);
    });
    ASSERT_FALSE(worker.start());
    EXPECT_TRUE(worker.start());
    for (int item : {1, 2, 3, -1})
        toWorker.push(item);
    // Joining first means that all results are in the queue, so an empty tryPop() really marks the
    // end.
    worker.join();
    std::vector<int> results;
    while (const auto result = fromWorker.tryPop())
        results.push_back(*result);
    EXPECT_EQ(results, std::vector<int>({1, 4, 9}));

    struct Flag {
        hyThread::Condition condition;
        bool raised = false;
    } flag;
    hyThread::Thread raiser(
        [](void* argument) {
            auto& flag = *static_cast<Flag*>(argument);
            const hyThread::MutexOp lock(flag.condition.getMutex());
            flag.raised = true;
            flag.condition.signal();
        },
        &flag);
    // The lock is taken before the thread starts, so the flag can't be raised between the test of
    // it and the wait. The loop is needed because a wait may also end without a signal.
    hyThread::MutexOp lock(flag.condition.getMutex());
    ASSERT_FALSE(raiser.start());
    while (!flag.raised)
        flag.condition.wait();
    EXPECT_TRUE(flag.raised);

    // The same thread locks twice, which only a recursive mutex allows.
    hyThread::Mutex recursive(true);
    const hyThread::MutexOp outer(recursive), inner(recursive);
    EXPECT_TRUE(inner.owns_lock());
}
