#include "Keel/Thread/JobPool.h"

#include <tbb/task_arena.h>

#include <algorithm>

namespace hyUtil {

struct JobPool::Arena : tbb::task_arena {
    // No slot is kept for the posting thread, which never joins the arena.
    explicit Arena(int numThreads) : tbb::task_arena(numThreads, 0) {}
};

JobPool::JobPool(int numThreads)
    : m_arena(std::make_unique<Arena>(
          std::clamp(numThreads, 1, std::max(1, tbb::this_task_arena::max_concurrency() - 1))))
{}

JobPool::~JobPool() = default;

void JobPool::post(std::function<void()> job)
{
    m_arena->enqueue(std::move(job));
}

} // namespace hyUtil
