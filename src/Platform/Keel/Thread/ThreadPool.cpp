#include "Keel/Thread/ThreadPool.h"

#include <tbb/parallel_for.h>
#include <tbb/task_arena.h>

#include <algorithm>

namespace hyUtil {
namespace {

// Several jobs for each thread even out jobs of unequal cost.
constexpr int kJobsPerThread = 4;

// The scheduler sends its idle workers to arenas of a higher priority first, and calls workers of
// lower ones back as they finish a job. The arenas are made for as many threads as their first
// caller may use.
tbb::task_arena& arenaOf(ThreadPool::Priority priority)
{
    const int threads = tbb::this_task_arena::max_concurrency();
    if (priority == ThreadPool::Priority::High) {
        static tbb::task_arena high(threads, 1, tbb::task_arena::priority::high);
        return high;
    }
    static tbb::task_arena low(threads, 1, tbb::task_arena::priority::low);
    return low;
}

} // namespace

JobRange::JobRange(std::size_t count, int job, int numJobs)
{
    const auto start = [&](std::size_t index) {
        return index * (count / numJobs) + std::min(index, count % numJobs);
    };
    begin = start(job);
    end = start(job + 1);
}

ThreadPool& ThreadPool::get()
{
    return get(Priority::Normal);
}

ThreadPool& ThreadPool::get(Priority priority)
{
    static ThreadPool pools[] = {
        {true, Priority::Low}, {true, Priority::Normal}, {true, Priority::High}};
    return pools[static_cast<int>(priority)];
}

ThreadPool& ThreadPool::getSingleThreadedPool()
{
    static ThreadPool pool(false, Priority::Normal);
    return pool;
}

int ThreadPool::numThreads() const
{
    return m_parallel ? tbb::this_task_arena::max_concurrency() : 1;
}

void ThreadPool::run(ThreadedAlgBase& algorithm) const
{
    const int threads = numThreads();
    const int numJobs = threads == 1 ? 1 : threads * kJobsPerThread;
    algorithm.initialize(numJobs);
    forEach(numJobs, [&](std::size_t job) { algorithm.threadFunc(int(job), numJobs); });
    algorithm.finalize();
}

void ThreadPool::forEach(std::size_t count, const std::function<void(std::size_t)>& function) const
{
    if (!m_parallel || count == 1) {
        for (std::size_t index = 0; index < count; ++index)
            function(index);
        return;
    }
    // Isolated, a waiting caller takes up only this run's jobs, never one that wants its locks.
    // With a context of its own, a failure in an enclosing run cannot cut this one short unseen.
    const auto runJobs = [&] {
        tbb::this_task_arena::isolate([&] {
            tbb::task_group_context context(tbb::task_group_context::isolated);
            tbb::parallel_for(std::size_t(0), count, function, context);
        });
    };
    if (m_priority == Priority::Normal)
        runJobs();
    else
        arenaOf(m_priority).execute(runJobs);
}

} // namespace hyUtil
