// A domain is the place where the application's work runs: one thread, the queue through which
// other threads reach it, and the named functions that it offers. A Context marks a stretch of that
// work, so that the domain's owner can commit changes or redraw when it ends.
#pragma once

#include "Keel/Signal.h"
#include "Keel/Thread/RunQueue.h"
#include "Trellis/Invocation/Function.h"

#include <map>
#include <string>
#include <string_view>

namespace zoSupport {

// Why the domain is entered.
enum class ContextMode {
    StartInteraction = 0,
    ContinueInteraction = 1,
    EndInteraction = 2,
    Command = 3,    // A key, the wheel, a menu entry.
    Passive = 4,    // Pointer motion, scheduled functions, queries.
    Background = 5, // Start-up, update checks, data that arrives.
    Notice = 6,     // Hovering, messages to the user.
    Setup = 7,      // Publishing registry values.
};

class Domain {
public:
    Domain() = default;
    Domain(const Domain&) = delete;
    Domain& operator=(const Domain&) = delete;
    virtual ~Domain();

    // Any thread posts; the domain's owner serves it.
    hyThread::RunQueue& getRunQueue() { return m_runQueue; }

    // A later function replaces an earlier one of the same name.
    void addFunction(std::string name, zoDYD::Function::Body body);
    // Null when there is none.
    hy::Reference<zoDYD::Function> findFunction(std::string_view name) const;

    hyRTB::SignalArg<Domain*> sigDestroying;
    // Contexts nest, and only the outermost one is announced. Handlers of sigLeft must not throw.
    hyRTB::SignalArg<ContextMode> sigEntered;
    hyRTB::SignalArg<ContextMode> sigLeft;

private:
    friend class Context;

    hyThread::RunQueue m_runQueue;
    std::map<std::string, hy::Reference<zoDYD::Function>, std::less<>> m_functions;
    int m_openContexts = 0;
};

class Context {
public:
    // Does nothing for a null domain.
    Context(Domain* domain, ContextMode mode);
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;
    ~Context();

private:
    Domain* m_domain;
    ContextMode m_mode;
};

} // namespace zoSupport
