#include "Keel/Thread/TaskQueue.h"

#include "Keel/Thread/ThreadPool.h"

#include <exception>
#include <utility>

namespace hyUtil {
namespace {

void runWithFollowUps(std::unique_ptr<ThreadedTask> task)
{
    task->preExecute();
    task->execute();
    auto followUps = ThreadedTaskQueue::get().openBatch();
    for (int index = 0; auto followUp = task->postExecute(index); ++index)
        followUps.add(std::move(followUp));
    followUps.run();
}

} // namespace

ThreadedTaskQueue& ThreadedTaskQueue::get()
{
    static ThreadedTaskQueue queue;
    return queue;
}

void ThreadedTaskQueue::Batch::run()
{
    if (m_tasks.empty())
        return;
    auto tasks = std::exchange(m_tasks, {});
    std::vector<std::exception_ptr> failures(tasks.size());
    ThreadPool::get().forEach(tasks.size(), [&](std::size_t index) {
        try {
            runWithFollowUps(std::move(tasks[index]));
        } catch (...) {
            failures[index] = std::current_exception();
        }
    });
    for (const std::exception_ptr& failure : failures) {
        if (failure)
            std::rethrow_exception(failure);
    }
}

} // namespace hyUtil
