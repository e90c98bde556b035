// A thread of its own, for work that runs as long as the program does (a reader, a server). Short
// parallel work goes to the thread pool instead.
#pragma once

#include "Keel/Error.h"
#include "Keel/Signal.h"

#include <thread>

namespace hyThread {

class Thread {
public:
    using Function = void (*)(void* argument);

    // Runs `sigRun` on the new thread; connect to it before `start`.
    Thread() = default;
    Thread(Function function, void* argument) : m_function(function), m_argument(argument) {}
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;
    // Waits for the thread, since what it runs may use this object.
    ~Thread() { join(); }

    // Fails when the thread is already started or the system has none to give.
    hyUtil::Error start();
    // Waits until the thread is done; at once if it never started.
    void join();

    // Only the new thread may touch it once started.
    hyRTB::SignalArg<Thread&> sigRun;

private:
    void run();

    Function m_function = nullptr;
    void* m_argument = nullptr;
    std::thread m_thread;
};

} // namespace hyThread
