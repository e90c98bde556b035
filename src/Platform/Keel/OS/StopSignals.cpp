#include "Keel/OS/StopSignals.h"

#include <atomic>
#include <csignal>
#include <initializer_list>

namespace hyOS {
namespace {

// A lock-free atomic is all that a signal handler may touch.
std::atomic<int> g_stopSignal{0};
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void askToStop(int signal)
{
    g_stopSignal.store(signal);
}

} // namespace

void stopWorkOnSignals()
{
    struct sigaction action {};
    action.sa_handler = askToStop;
    sigemptyset(&action.sa_mask);
    // The handler gives way to the default action once it has run.
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    for (const int signal : {SIGINT, SIGTERM})
        sigaction(signal, &action, nullptr);
}

int stopSignal()
{
    return g_stopSignal.load();
}

void endByStopSignal()
{
    if (const int signal = stopSignal()) {
        std::signal(signal, SIG_DFL);
        std::raise(signal);
    }
}

} // namespace hyOS
