/*
 * One answer, worked out on first use and then kept, decides whether stages work ahead, and
 * everything else here follows from it. When workAheadPool gives null, the urgent pool is null
 * too, the depth is 1 and sideBySide runs its steps on the single-threaded pool.
 */
#include "Toolpath/Flows/WorkAhead.h"

#include "Keel/Thread/ThreadPool.h"
#include "Toolpath/Debug/Log.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <thread>

namespace zoTLP {
namespace {

// Enough to even out layers of unequal cost, and few enough that a job is never held whole.
constexpr std::size_t kJobsPerThread = 4;

int readNumThreads()
{
    const char* text = std::getenv("TP_NUM_THREADS");
    // Text without a leading number reads as 0, and hardware_concurrency may also return 0; the
    // clamp below turns both into 1.
    const long count = text ? std::strtol(text, nullptr, 10) : std::thread::hardware_concurrency();
    return static_cast<int>(std::clamp<long>(count, 1, std::numeric_limits<int>::max()));
}

} // namespace

int numThreads()
{
    static const int count = readNumThreads();
    return count;
}

hyUtil::JobPool* workAheadPool()
{
    static const bool worksAhead =
        numThreads() > 1 && hyUtil::ThreadPool::get().numThreads() > 1 && get_loglevel() <= 0;
    if (!worksAhead)
        return nullptr;
    static hyUtil::JobPool pool(numThreads());
    return &pool;
}

hyUtil::JobPool* urgentPool()
{
    if (!workAheadPool())
        return nullptr;
    static hyUtil::JobPool pool(numThreads(), hyUtil::ThreadPool::Priority::High);
    return &pool;
}

std::size_t workAheadDepth()
{
    // With 8 threads a stage keeps up to 32 jobs started.
    return workAheadPool() ? kJobsPerThread * static_cast<std::size_t>(numThreads()) : 1;
}

void sideBySide(const std::vector<std::function<void()>>& steps)
{
    const hyUtil::ThreadPool& pool =
        workAheadPool() ? hyUtil::ThreadPool::get() : hyUtil::ThreadPool::getSingleThreadedPool();
    pool.forEach(steps.size(), [&steps](std::size_t step) { steps[step](); });
}

} // namespace zoTLP
