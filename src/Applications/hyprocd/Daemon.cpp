#include "hyprocd/Daemon.h"

#include "hyprocd/PeerOwner.h"

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <thread>

namespace hyprocd {
namespace {

// Other threads are still running, so no static destructor may.
[[noreturn]] void endProcess(int exitCode)
{
    std::fflush(nullptr);
    std::_Exit(exitCode);
}

[[noreturn]] void fatal(const std::string& message)
{
    std::fprintf(stderr, "hyprocd: fatal error: %s\n", message.c_str());
    endProcess(kExitFailure);
}

// What wakes the launcher: SIGCHLD for a child that has ended, SIGUSR1 for a request.
sigset_t launcherSignals()
{
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGCHLD);
    sigaddset(&signals, SIGUSR1);
    return signals;
}

// Threads inherit the mask, so these signals then wait for the launcher to ask for them.
void blockLauncherSignals()
{
    // Were SIGCHLD left ignored by the parent, children would vanish with their exit codes.
    struct sigaction action = {};
    action.sa_handler = [](int) {};
    sigaction(SIGCHLD, &action, nullptr);

    const sigset_t signals = launcherSignals();
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
}

// The variables stay set for all later programs.
void addToEnvironment(const std::vector<hyString::IString>& assignments)
{
    for (const hyString::IString& assignment : assignments) {
        const std::string text = hyString::asUTF8(assignment);
        if (const size_t equals = text.find('='); equals != std::string::npos)
            setenv(text.substr(0, equals).c_str(), text.c_str() + equals + 1, true);
    }
}

// Whoever holds the other end gets programs run as this user, so it has to be this user. Effective
// ids are what the kernel records as a socket's owner, and what the programs act with.
void requireOwnUser(const hyTCP::ClientSocket& connection, int port)
{
    const std::optional<uid_t> owner = peerOwner(connection.descriptor());
    const std::string end = "other end of port " + std::to_string(port);
    if (!owner)
        fatal("Cannot tell who holds the " + end);
    if (*owner != geteuid()) {
        fatal("The " + end + " belongs to user " + std::to_string(*owner) + ", not to user " +
              std::to_string(geteuid()));
    }
}

} // namespace

Daemon::Daemon(int port)
    : m_port(port), m_requestConnection({hyTCP::Address::localhost, port}),
      m_reportConnection({hyTCP::Address::localhost, port})
{}

void Daemon::run()
{
    for (hyTCP::ClientSocket* connection : {&m_requestConnection, &m_reportConnection}) {
        if (const hyUtil::Error error = connection->connect())
            fatal(error.message());
        requireOwnUser(*connection, m_port);
        connection->setThrowMode(true);
    }
    blockLauncherSignals();
    startThread(&Daemon::report);
    startThread(&Daemon::launchAndReap);
    {
        std::unique_lock lock(m_requestMutex);
        m_requestServed.wait(lock, [this] { return m_runningThreads == kWorkerThreads; });
    }
    serveRequests();
}

void Daemon::announceRunning()
{
    const std::lock_guard lock(m_requestMutex);
    ++m_runningThreads;
    m_requestServed.notify_all();
}

void Daemon::startThread(void (Daemon::*body)())
{
    try {
        std::thread(body, this).detach();
    } catch (const std::system_error& error) {
        fatal(error.what());
    }
}

void Daemon::serveRequests()
{
    for (;;) {
        Request request;
        try {
            request = readRequest(m_requestConnection);
        } catch (const hyUtil::Error&) {
            endProcess(EXIT_SUCCESS);
        }
        handToLauncher(request);
        try {
            writeReply(m_requestConnection, request);
        } catch (const hyUtil::Error& error) {
            fatal(error.message());
        }
    }
}

void Daemon::handToLauncher(Request& request)
{
    std::unique_lock lock(m_requestMutex);
    m_pendingRequest = &request;
    kill(getpid(), SIGUSR1);
    m_requestServed.wait(lock, [this] { return !m_pendingRequest; });
}

// One thread does both, or the reaper could take a child that failed to start for a program.
void Daemon::launchAndReap()
{
    announceRunning();
    const sigset_t signals = launcherSignals();
    for (int received = 0;;) {
        startPendingRequest();
        reapChildren();
        if (sigwait(&signals, &received) != 0)
            fatal("Cannot wait for signals");
    }
}

void Daemon::startPendingRequest()
{
    const std::lock_guard lock(m_requestMutex);
    if (!m_pendingRequest)
        return;
    Request& request = *m_pendingRequest;
    addToEnvironment(request.environment);
    request.error = m_processManager->start(request.arguments, request.path, request.processId);
    m_pendingRequest = nullptr;
    m_requestServed.notify_all();
}

// One signal may stand for several children.
void Daemon::reapChildren()
{
    int status = 0;
    for (pid_t child; (child = waitpid(-1, &status, WNOHANG)) > 0;) {
        const std::lock_guard lock(m_responseMutex);
        m_responses.push({child, WIFEXITED(status) ? WEXITSTATUS(status) : -1});
        m_responseQueued.notify_one();
    }
}

void Daemon::report()
{
    announceRunning();
    for (;;) {
        std::unique_lock lock(m_responseMutex);
        m_responseQueued.wait(lock, [this] { return !m_responses.empty(); });
        const Response response = m_responses.front();
        m_responses.pop();
        lock.unlock();
        try {
            writeResponse(m_reportConnection, response);
        } catch (const hyUtil::Error& error) {
            fatal(error.message());
        }
    }
}

} // namespace hyprocd
