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
    static ThreadPool& get();
    // Runs the jobs in order on the calling thread.
    static ThreadPool& getSingleThreadedPool();

    int numThreads() const;

    // Calls `initialize`, each job, then `finalize`. An exception from a job is rethrown here once
    // the jobs that have started are done. Results must not depend on the number of jobs.
    void run(ThreadedAlgBase& algorithm) const;
    // Calls the function for each index below `count`, under the same rules.
    void forEach(std::size_t count, const std::function<void(std::size_t)>& function) const;

private:
    explicit ThreadPool(bool parallel) : m_parallel(parallel) {}

    bool m_parallel;
};

} // namespace hyUtil
