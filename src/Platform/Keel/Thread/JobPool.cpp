#include "Keel/Thread/JobPool.h"

#include <tbb/task_arena.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>

namespace hyUtil {

// Counts the jobs that are posted and not yet done, so that the pool can wait for them when it
// goes: a job still queued then would be dropped unrun, with what it holds never freed.
struct JobPool::Arena : tbb::task_arena {
    // No slot is kept for the posting thread, which never joins the arena.
    explicit Arena(int numThreads) : tbb::task_arena(numThreads, 0) {}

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

JobPool::JobPool(int numThreads)
    : m_arena(std::make_unique<Arena>(
          std::clamp(numThreads, 1, std::max(1, tbb::this_task_arena::max_concurrency() - 1))))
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
