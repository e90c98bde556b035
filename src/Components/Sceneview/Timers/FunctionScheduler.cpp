/*
 * Runs functions pass by pass, filed by domain. scheduledExecution() walks one domain's functions,
 * while the destruction handlers may take entries out under it. One count over all domains starts
 * the host when it leaves zero and stops it when it returns there.
 */
#include "Sceneview/Timers/FunctionScheduler.h"

#include "Trellis/Services/CallInfo.h"
#include "Trellis/Services/Domain.h"

namespace zoEV {

using zoSupport::Domain;

std::unique_ptr<ScheduledFunction> FunctionScheduler::createFunction()
{
    Domain* const domain = zoSupport::ci().find<Domain>();
    // An entry outlives its last function, so a domain is hooked only once. Without a published
    // domain, functions go under the null key.
    if (domain && !m_domains.count(domain))
        domain->sigDestroying.addCallback(m_client,
                                          [this](Domain* dying) { onDomainDestroying(dying); });

    auto function = std::make_unique<ScheduledFunction>();
    function->sigDestroying.addCallback(
        m_client, [this, domain](auto* dying) { onFunctionDestroying(domain, dying); });
    // Inactive during a pass; otherwise handlers that keep making functions at higher addresses
    // could keep the pass from ending.
    m_domains[domain][function.get()] = !m_executing;
    if (m_count++ == 0)
        startExecution();
    return function;
}

void FunctionScheduler::onExecution()
{
    scheduledExecution(zoSupport::ci().find<Domain>());
}

void FunctionScheduler::onExecutionWithoutContext()
{
    // A copy, because handlers may add or drop domains.
    std::vector<Domain*> domains;
    for (const auto& [domain, functions] : m_domains)
        domains.push_back(domain);

    for (Domain* domain : domains) {
        if (!functionsOf(domain))
            continue;
        {
            const zoSupport::Context context(domain, zoSupport::ContextMode::Passive);
        }
        scheduledExecution(domain);
    }
}

void FunctionScheduler::scheduledExecution(Domain* domain)
{
    m_executing = true;
    // A handler may destroy any function or the domain, so each step looks its place up again.
    ScheduledFunction* previous = nullptr;
    while (Functions* functions = functionsOf(domain)) {
        // The address is only compared, never followed: if the function at 10 destroys the one at
        // 20, the next above 10 is 30.
        const auto next = functions->upper_bound(previous);
        if (next == functions->end())
            break;
        previous = next->first;
        if (next->second) {
            m_running = previous;
            m_running->sigExecute.send(previous);
            m_running = nullptr;
        }
    }

    if (Functions* functions = functionsOf(domain)) {
        for (auto& [function, active] : *functions)
            active = true;
    }
    m_executing = false;
    lowerCount(std::exchange(m_selfDestroyed, 0));
}

FunctionScheduler::Functions* FunctionScheduler::functionsOf(Domain* domain)
{
    const auto found = m_domains.find(domain);
    return found == m_domains.end() || found->second.empty() ? nullptr : &found->second;
}

void FunctionScheduler::onFunctionDestroying(Domain* domain, ScheduledFunction* function)
{
    Functions* const functions = functionsOf(domain);
    if (!functions || functions->erase(function) == 0)
        return;
    if (function == m_running) {
        m_running = nullptr;
        // Counting it until the pass ends spares the host a stop and a start when a sole function
        // replaces itself: 1, 2, then 1.
        ++m_selfDestroyed;
    } else {
        lowerCount(1);
    }
}

void FunctionScheduler::onDomainDestroying(Domain* domain)
{
    const int dropped = int(m_domains[domain].size());
    // Functions that outlive the domain find no entry later, so they are not counted twice.
    m_domains.erase(domain);
    lowerCount(dropped);
}

void FunctionScheduler::lowerCount(int removed)
{
    m_count -= removed;
    // A pass that loses nothing comes here with 0 and must not stop the host again.
    if (removed > 0 && m_count == 0)
        stopExecution();
}

} // namespace zoEV
