/*
 * Passes functions from posting threads to the draining one, with one mutex over queue and
 * wake-up.
 */
#include "Keel/Thread/RunQueue.h"

namespace hyThread {

void RunQueue::post(hy::Reference<Runnable> runnable)
{
    post([runnable = std::move(runnable)] { runnable->run(); });
}

void RunQueue::post(std::function<void()> function)
{
    const std::lock_guard lock(m_mutex);
    m_posted.push_back(std::move(function));
    // The mutex is not recursive, so the wake-up must not call back into this queue.
    if (m_wakeUp)
        m_wakeUp();
}

void RunQueue::drain()
{
    // The lock is released before each call, so a function may post more, which this loop then
    // runs.
    while (const auto next = takeNext())
        next();
}

void RunQueue::setWakeUp(std::function<void()> wakeUp)
{
    const std::lock_guard lock(m_mutex);
    m_wakeUp = std::move(wakeUp);
}

std::function<void()> RunQueue::takeNext()
{
    const std::lock_guard lock(m_mutex);
    if (m_posted.empty())
        return nullptr;
    auto next = std::move(m_posted.front());
    m_posted.pop_front();
    return next;
}

} // namespace hyThread
