// The daemon's three threads. The main one reads requests and writes replies; the launcher starts
// programs and reaps them; the reporter writes the reports, so that a parent that is slow to read
// them holds up nothing else.
#pragma once

#include "Keel/OS/ProcessManager.h"
#include "hyprocd/Protocol.h"

#include <queue>

#include <condition_variable>
#include <memory>
#include <mutex>

namespace hyprocd {

constexpr int kExitFailure = -1;

class Daemon {
public:
    explicit Daemon(int port);

    // Ends the process: with 0 when the request connection closes, else with kExitFailure. Programs
    // that are still running are left to run. A connection whose other end belongs to another user
    // is refused before anything is read from it.
    [[noreturn]] void run();

private:
    void startThread(void (Daemon::*body)());
    // Each worker thread calls it once it runs; requests are served when both have.
    void announceRunning();
    [[noreturn]] void serveRequests();
    void handToLauncher(Request& request);

    void launchAndReap();
    void startPendingRequest();
    void reapChildren();

    void report();

    int m_port;
    hyTCP::ClientSocket m_requestConnection;
    hyTCP::ClientSocket m_reportConnection;
    std::unique_ptr<hyOS::ProcessManager> m_processManager = hyOS::createProcessManager();

    static constexpr int kWorkerThreads = 2;

    std::mutex m_requestMutex;
    std::condition_variable m_requestServed; // also when a worker thread has started
    Request* m_pendingRequest = nullptr;
    int m_runningThreads = 0;

    std::mutex m_responseMutex;
    std::condition_variable m_responseQueued;
    std::queue<Response> m_responses;
};

} // namespace hyprocd
