// Work that any thread can post for one serving thread, usually the user interface's.
#pragma once

#include "Keel/Reference.h"

#include <deque>
#include <functional>
#include <mutex>

namespace hyThread {

class Runnable : public ReferenceCount {
public:
    virtual void run() = 0;
};

class RunQueue {
public:
    // The queue takes the reference, so a runnable that nobody else holds dies where it ran.
    void post(hy::Reference<Runnable> runnable);
    void post(std::function<void()> function);

    // Runs what was posted, in order, until nothing is left. For the serving thread.
    void drain();

    // Called on the posting thread, under the queue's lock, so that an event loop can be told to
    // drain.
    void setWakeUp(std::function<void()> wakeUp);

private:
    std::function<void()> takeNext();

    std::mutex m_mutex;
    std::deque<std::function<void()>> m_posted;
    std::function<void()> m_wakeUp;
};

} // namespace hyThread
