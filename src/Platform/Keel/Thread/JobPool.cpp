#include "Keel/Thread/JobPool.h"

#include <tbb/global_control.h>
#include <tbb/info.h>
#include <tbb/task_arena.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>

namespace hyUtil {

// Counts the jobs that are posted and not yet done, so that the pool can wait for them when it
// goes: a job still queued then would be dropped unrun, with what it holds never freed.
struct JobPool::Arena : tbb::task_arena {
    // No slot is kept for the posting thread, which never joins the arena.
    Arena(int numThreads, priority level) : tbb::task_arena(numThreads, 0, level) {}

    void posted()
    {
        const std::lock_guard lock(mutex);
        ++pending;
    }

    // Notified under the lock, so that the waiter cannot destroy the arena before this returns.
    void done()
    {
        const std::lock_guard lock(mutex);
        if (--pending == 0)
            idle.notify_all();
    }

    void waitUntilIdle()
    {
        std::unique_lock lock(mutex);
        idle.wait(lock, [this] { return pending == 0; });
    }

    std::mutex mutex;
    std::condition_variable idle;
    size_t pending = 0;
};

namespace {

// The posting thread mostly waits for the jobs' results, so the pool may have a worker on every
// processor: the scheduler is let start one worker more than it would for its own use, where the
// thread that calls it is counted as one.
int workersFor(int numThreads)
{
    static const int processors = tbb::info::default_concurrency();
    static const tbb::global_control workers(tbb::global_control::max_allowed_parallelism,
                                             processors + 1);
    return std::clamp(numThreads, 1, processors);
}

tbb::task_arena::priority levelOf(ThreadPool::Priority priority)
{
    switch (priority) {
    case ThreadPool::Priority::Low:
        return tbb::task_arena::priority::low;
    case ThreadPool::Priority::High:
        return tbb::task_arena::priority::high;
    default:
        return tbb::task_arena::priority::normal;
    }
}

} // namespace

JobPool::JobPool(int numThreads, ThreadPool::Priority priority)
    : m_arena(std::make_unique<Arena>(workersFor(numThreads), levelOf(priority)))
{}

// A job that its owner has given up or run itself is a no-op by now, so this wait is short.
JobPool::~JobPool()
{
    m_arena->waitUntilIdle();
}

// The arena calls its tasks as const. What the job holds is freed before the job counts as done.
struct JobPool::PostedJob {
    void operator()() const
    {
        std::exchange(job, nullptr)();
        arena->done();
    }

    Arena* arena;
    mutable std::function<void()> job;
};

void JobPool::post(std::function<void()> job)
{
    m_arena->posted();
    m_arena->enqueue(PostedJob{m_arena.get(), std::move(job)});
}

} // namespace hyUtil
