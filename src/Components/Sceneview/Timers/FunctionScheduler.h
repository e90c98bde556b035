// Functions that are run over and over. The scheduler keeps them, by the domain that they were made
// in, and tells the host when there is anything to run; the host decides how often.
#pragma once

#include "Keel/Signal.h"

#include <map>
#include <memory>

namespace zoSupport {
class Domain;
}

namespace zoEV {

// Runs on every pass until it is destroyed, which any handler may do.
class ScheduledFunction {
public:
    ScheduledFunction() = default;
    ScheduledFunction(const ScheduledFunction&) = delete;
    ScheduledFunction& operator=(const ScheduledFunction&) = delete;
    ~ScheduledFunction() { sigDestroying.send(this); }

    hyRTB::SignalArg<ScheduledFunction*> sigDestroying;
    hyRTB::SignalArg<ScheduledFunction*> sigExecute;
};

class FunctionScheduler {
public:
    FunctionScheduler() = default;
    FunctionScheduler(const FunctionScheduler&) = delete;
    FunctionScheduler& operator=(const FunctionScheduler&) = delete;
    virtual ~FunctionScheduler() = default;

    // In the published domain, if there is one. A function made during a pass sits that pass out.
    std::unique_ptr<ScheduledFunction> createFunction();

    // One pass over the functions of the published domain, in the order of their addresses.
    void onExecution();
    // One pass over every domain, each after a context has been opened and closed on it.
    void onExecutionWithoutContext();
    void scheduledExecution(zoSupport::Domain* domain);

protected:
    // There is a first function: call onExecution() again and again, until stopExecution().
    virtual void startExecution() = 0;
    virtual void stopExecution() = 0;

private:
    // Whether each takes part in a pass yet.
    using Functions = std::map<ScheduledFunction*, bool>;

    // Null when the domain has none, or is gone.
    Functions* functionsOf(zoSupport::Domain* domain);
    void onFunctionDestroying(zoSupport::Domain* domain, ScheduledFunction* function);
    void onDomainDestroying(zoSupport::Domain* domain);
    void lowerCount(int removed);

    std::map<zoSupport::Domain*, Functions> m_domains;
    int m_count = 0;
    // Functions that have destroyed themselves in this pass. They count until its end.
    int m_selfDestroyed = 0;
    bool m_executing = false;
    ScheduledFunction* m_running = nullptr;
    hyRTB::SignalClient m_client;
};

} // namespace zoEV
