// Runs one algorithm as numbered jobs on all cores. The shared pool takes runs from several threads
// at once and from inside its own jobs. It uses as many threads as the process may use processors.
#pragma once

#include <cstddef>
#include <functional>

namespace hyUtil {

class ThreadedAlgBase {
public:
    virtual ~ThreadedAlgBase() = default;

    virtual void initialize(int /*numJobs*/) {}
    virtual void threadFunc(int job, int numJobs) = 0;
    virtual void finalize() {}
};

using ThreadedAlg = ThreadedAlgBase;

// The items [begin, end) that fall to one job when `count` items are dealt out evenly, in order.
struct JobRange {
    JobRange(std::size_t count, int job, int numJobs);

    std::size_t begin;
    std::size_t end;
};

class ThreadPool {
public:
    enum class Priority { Low, Normal, High };

    static ThreadPool& get();
    // On the same threads, for runs that more or less work waits on than on most: idle threads
    // take up the jobs of runs of a higher priority first.
    static ThreadPool& get(Priority priority);
    // Runs the jobs in order on the calling thread.
    static ThreadPool& getSingleThreadedPool();

    int numThreads() const;

    // Calls `initialize`, each job, then `finalize`. An exception from a job is rethrown here once
    // the jobs that have started are done. Results must not depend on the number of jobs.
    void run(ThreadedAlgBase& algorithm) const;
    // Calls the function for each index below `count`, under the same rules.
    void forEach(std::size_t count, const std::function<void(std::size_t)>& function) const;

private:
    ThreadPool(bool parallel, Priority priority) : m_parallel(parallel), m_priority(priority) {}

    bool m_parallel;
    Priority m_priority;
};

} // namespace hyUtil
