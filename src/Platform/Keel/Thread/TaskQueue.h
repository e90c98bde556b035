// Runs batches of tasks that may hand out follow-up tasks, on the threads of the shared pool.
//
//     auto batch = ThreadedTaskQueue::get().openBatch();
//     batch.add(std::make_unique<RenderTask>(slice));
//     batch.run();
#pragma once

#include <memory>
#include <vector>

namespace hyUtil {

class ThreadedTask {
public:
    virtual ~ThreadedTask() = default;

    virtual void preExecute() {}
    virtual void execute() = 0;
    // Asked with 0, 1, 2, ... until it gives null. A task outlives its follow-ups, and they run
    // before its thread takes up another task of the batch, so few results are alive at a time.
    virtual std::unique_ptr<ThreadedTask> postExecute(int /*index*/) { return nullptr; }
};

class ThreadedTaskQueue {
public:
    // One caller's tasks; several batches can run at once.
    class Batch {
    public:
        void add(std::unique_ptr<ThreadedTask> task) { m_tasks.push_back(std::move(task)); }
        // Returns when every task has run and is destroyed, then rethrows the exception of the
        // earliest task that threw.
        void run();

    private:
        std::vector<std::unique_ptr<ThreadedTask>> m_tasks;
    };

    static ThreadedTaskQueue& get();
    Batch openBatch() const { return {}; }
};

} // namespace hyUtil
