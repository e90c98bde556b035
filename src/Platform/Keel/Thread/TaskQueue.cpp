#include "Keel/Thread/TaskQueue.h"

#include "Keel/Thread/ThreadPool.h"

#include <utility>

namespace hyUtil {
namespace {

using Tasks = std::vector<std::unique_ptr<ThreadedTask>>;

void runWithFollowUps(std::unique_ptr<ThreadedTask> task)
{
    task->preExecute();
    task->execute();
    auto followUps = ThreadedTaskQueue::get().openBatch();
    for (int index = 0; auto followUp = task->postExecute(index); ++index)
        followUps.add(std::move(followUp));
    followUps.run();
}

// Runs every task, and gives the exception of the earliest that threw.
std::exception_ptr runAll(Tasks tasks)
{
    std::vector<std::exception_ptr> failures(tasks.size());
    ThreadPool::get().forEach(tasks.size(), [&](std::size_t index) {
        try {
            runWithFollowUps(std::move(tasks[index]));
        } catch (...) {
            failures[index] = std::current_exception();
        }
    });
    for (std::exception_ptr& failure : failures) {
        if (failure)
            return failure;
    }
    return nullptr;
}

// Whoever comes first runs a started batch: a thread of this pool, or the batch's waiter. The
// runner takes part in its own tasks, so a waiter that blocks is never waiting for nobody.
JobPool* starterPool()
{
    static JobPool pool(ThreadPool::get().numThreads());
    return &pool;
}

} // namespace

ThreadedTaskQueue& ThreadedTaskQueue::get()
{
    static ThreadedTaskQueue queue;
    return queue;
}

void ThreadedTaskQueue::Batch::start()
{
    if (m_tasks.empty())
        return;
    m_started.emplace_back(starterPool(), [tasks = std::exchange(m_tasks, {})]() mutable {
        return runAll(std::move(tasks));
    });
}

void ThreadedTaskQueue::Batch::wait()
{
    Failure earliest;
    for (Job<Failure>& started : std::exchange(m_started, {})) {
        const Failure failure = started.get();
        if (!earliest)
            earliest = failure;
    }
    if (earliest)
        std::rethrow_exception(earliest);
}

void ThreadedTaskQueue::Batch::run()
{
    // The tasks that are not started yet run here, while the pool takes up the others.
    const Failure own = m_tasks.empty() ? nullptr : runAll(std::exchange(m_tasks, {}));
    wait();
    if (own)
        std::rethrow_exception(own);
}

} // namespace hyUtil
