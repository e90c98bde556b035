#include "Keel/OS/StopSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace fs = std::filesystem;

namespace hyOS {
namespace {

// A writer that was already on its way into a folder may still add a file to it after the folder
// has been moved aside; each try removes what came since.
constexpr int kRemovalTries = 100;

constexpr int kStops[] = {SIGINT, SIGTERM};

struct Registry {
    std::mutex mutex;
    std::map<int, Filename> staged;
    int lastId = 0;
    bool endsWithOutput = false;
    bool outputInPlace = false; // and nothing begun since
};

// Never destroyed: writers may still stage and commit while the program ends.
Registry& registry()
{
    static auto* const instance = new Registry;
    return *instance;
}

// All that the signal handler touches, set before it is installed.
int g_wakeUp[2] = {-1, -1}; // the read end, the write end
pid_t g_listener = 0;       // the process whose thread listens

extern "C" void wakeTheStop(int signal)
{
    // A child between fork and exec has no thread that listens: the signal acts as it would.
    if (getpid() != g_listener) {
        std::signal(signal, SIG_DFL);
        raise(signal);
        return;
    }
    const int saved = errno;
    const auto byte = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = write(g_wakeUp[1], &byte, 1);
    errno = saved;
}

void removeStaged(const Filename& path)
{
    // Writers go on adding to a folder until the program ends, and a removal would chase them.
    // Moved aside, the folder is out of their reach: what they add next fails.
    fs::path doomed = path.utf8();
    std::error_code error;
    if (fs::is_directory(fs::symlink_status(doomed, error))) {
        fs::path aside = doomed;
        fs::rename(doomed, aside += ".removed", error);
        if (!error)
            doomed = aside;
    }
    for (int tries = 0; tries < kRemovalTries; ++tries) {
        fs::remove_all(doomed, error);
        if (!fs::exists(fs::symlink_status(doomed, error)))
            return;
    }
}

// A worker that fails once its folder has gone may bring the program to its end. That end waits
// here until the stop has ended the program by the signal.
extern "C" void waitForTheStop()
{
    const std::lock_guard lock(registry().mutex);
}

[[noreturn]] void endBy(int signal)
{
    std::signal(signal, SIG_DFL);
    raise(signal);
    // Only were the signal blocked in this thread would the program still be here.
    _exit(128 + signal);
}

void listen()
{
    for (;;) {
        unsigned char signal = 0;
        if (read(g_wakeUp[0], &signal, 1) != 1) {
            if (errno == EINTR)
                continue;
            return;
        }
        Registry& staging = registry();
        std::unique_lock lock(staging.mutex);
        for (const auto& [id, path] : staging.staged)
            removeStaged(path);
        staging.staged.clear();
        // With the lock kept to the end, no writer begins or puts anything in place after this.
        if (!staging.endsWithOutput || !staging.outputInPlace)
            endBy(signal);
        // The run ends by itself; a second stop ends it at once.
        for (const int stop : kStops)
            std::signal(stop, SIG_DFL);
    }
}

} // namespace

void stopOnSignals()
{
    if (g_listener == getpid())
        return;
    // The write end never blocks the handler, however many signals come.
    if (pipe2(g_wakeUp, O_CLOEXEC) != 0 || fcntl(g_wakeUp[1], F_SETFL, O_NONBLOCK) != 0)
        return;
    g_listener = getpid();
    std::thread(listen).detach();
    std::atexit(waitForTheStop);

    // The signals are caught rather than blocked for a sigwait, so that no child inherits them
    // blocked: glibc's system() and popen() and Qt's processes pass the parent's mask on, while
    // exec gives a caught signal its usual action again.
    struct sigaction action {};
    action.sa_handler = wakeTheStop;
    sigemptyset(&action.sa_mask);
    // The other threads go on with what the signal broke into until the program ends.
    action.sa_flags = SA_RESTART;
    for (const int signal : kStops)
        sigaction(signal, &action, nullptr);
}

void endRunWithItsOutput()
{
    Registry& staging = registry();
    const std::lock_guard lock(staging.mutex);
    staging.endsWithOutput = true;
}

StagedPath::StagedPath(const std::function<Filename()>& create, Role role) : m_role(role)
{
    Registry& staging = registry();
    const std::lock_guard lock(staging.mutex);
    const Filename path = create();
    // Whatever it begins, the run is no longer only telling of its output.
    staging.outputInPlace = false;
    if (path.empty())
        return;
    m_id = ++staging.lastId;
    staging.staged.emplace(m_id, path);
}

StagedPath::StagedPath(StagedPath&& other) noexcept
    : m_id(std::exchange(other.m_id, 0)), m_role(other.m_role)
{}

StagedPath& StagedPath::operator=(StagedPath&& other) noexcept
{
    if (this != &other) {
        StagedPath old(std::move(*this));
        m_id = std::exchange(other.m_id, 0);
        m_role = other.m_role;
    }
    return *this;
}

StagedPath::~StagedPath()
{
    if (!m_id)
        return;
    Registry& staging = registry();
    const std::lock_guard lock(staging.mutex);
    staging.staged.erase(m_id);
}

bool StagedPath::commit(const std::function<bool()>& step) const
{
    Registry& staging = registry();
    const std::lock_guard lock(staging.mutex);
    const bool done = step();
    if (done && m_role == Role::Output)
        staging.outputInPlace = true;
    return done;
}

} // namespace hyOS
