// Runs single jobs in the background while their owner goes on, for pipelines that start work well
// before they need its result.
#pragma once

#include "Keel/Thread/ThreadPool.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <utility>

namespace hyUtil {

class JobPool {
public:
    // At most this many jobs run at once, on the process's shared worker threads. Idle threads
    // take up the jobs of pools of a higher priority first.
    explicit JobPool(int numThreads, ThreadPool::Priority priority = ThreadPool::Priority::Normal);
    ~JobPool();

    // Jobs start in about the order in which they were posted. They must not throw.
    void post(std::function<void()> job);

private:
    struct Arena;
    struct PostedJob;
    std::unique_ptr<Arena> m_arena;
};

// One computation, done by whoever comes to it first: a thread of the pool, or the caller of `get`.
// Destroying a job waits for it when it is running and drops it when it has not started.
template <class Result>
class Job {
public:
    // Without a pool the job is deferred to `get`.
    template <class Function>
    Job(JobPool* pool, Function function) : m_state(std::make_shared<State>())
    {
        // What the function holds is freed as soon as it has run, and by the thread that ran it.
        m_state->task = Task([held = std::move(function)]() mutable {
            Function running = std::move(held);
            return running();
        });
        m_result = m_state->task.get_future();
        if (pool)
            pool->post([state = m_state] { state->runIfUnclaimed(); });
    }

    Job(Job&&) noexcept = default;

    ~Job()
    {
        if (!m_result.valid())
            return;
        if (m_state->claimed.exchange(true))
            m_result.wait();
        else
            m_state->task = Task();
    }

    bool isDone() const
    {
        return m_result.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }

    // Runs the job on the calling thread unless it has started elsewhere, and returns at once if
    // it has.
    void runUnlessStarted() { m_state->runIfUnclaimed(); }

    // The result, or the job's exception. Call it once.
    Result get()
    {
        m_state->runIfUnclaimed();
        return m_result.get();
    }

private:
    using Task = std::packaged_task<Result()>;

    struct State {
        void runIfUnclaimed()
        {
            if (!claimed.exchange(true))
                std::exchange(task, Task())();
        }

        std::atomic<bool> claimed{false};
        Task task;
    };

    std::shared_ptr<State> m_state;
    std::future<Result> m_result;
};

} // namespace hyUtil
