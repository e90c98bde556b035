// The foundation's locks. A mutex may be locked again by the thread that holds it.
#pragma once

#include <condition_variable>
#include <mutex>

namespace hyThread {

class Mutex : public std::recursive_mutex {
public:
    Mutex() = default;
    // Every mutex is recursive: a lock that a thread takes twice serves either way.
    explicit Mutex(bool /*recursive*/) {}
};

// Holds the mutex until the end of its scope; `unlock` and `lock` let it go for a while.
using MutexOp = std::unique_lock<Mutex>;

// Waiting for a state that another thread brings about, under the condition's own mutex:
//
//     hyThread::MutexOp lock(condition.getMutex());
//     while (!ready)
//         condition.wait();
class Condition {
public:
    Mutex& getMutex() { return m_mutex; }

    // Lets go of the mutex until signalled, and takes it again. The caller must hold it once, not
    // recursively, or no other thread can take it. It may return without a signal, so test the
    // state in a loop.
    void wait() { m_condition.wait(m_mutex); }
    // Wakes one waiting thread, or all of them.
    void signal() { m_condition.notify_one(); }
    void broadcast() { m_condition.notify_all(); }

private:
    Mutex m_mutex;
    std::condition_variable_any m_condition;
};

} // namespace hyThread
