// Runs batches of tasks that may hand out follow-up tasks, on the threads of the shared pool.
//
//     auto batch = ThreadedTaskQueue::get().openBatch();
//     batch.add(std::make_unique<RenderTask>(slice));
//     batch.start();
//     ...
//     batch.wait();
//
// `run` is `start` and `wait` in one, with the calling thread taking part from the beginning.
#pragma once

#include "Keel/Thread/JobPool.h"

#include <exception>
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
        Batch() = default;
        Batch(Batch&&) = default;
        Batch& operator=(Batch&&) = default;
        // Waits for the tasks that are running. Those that have not begun are dropped.
        ~Batch() = default;

        // The batch owns the task from here on.
        void add(std::unique_ptr<ThreadedTask> task) { m_tasks.push_back(std::move(task)); }

        // Sets the tasks added so far going, and returns at once.
        void start();
        // Returns when every started task has run and is destroyed, follow-ups included, then
        // rethrows the exception of the earliest task that threw. The calling thread helps.
        void wait();
        // Starts the tasks that are not started yet, then waits for all.
        void run();

    private:
        using Failure = std::exception_ptr;

        // Each start's tasks, in the order of the starts.
        std::vector<Job<Failure>> m_started;
        std::vector<std::unique_ptr<ThreadedTask>> m_tasks;
    };

    static ThreadedTaskQueue& get();
    Batch openBatch() const { return {}; }
};

} // namespace hyUtil
