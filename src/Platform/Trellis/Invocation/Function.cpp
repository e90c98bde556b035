/*
 * Runs a deferred call at most once and keeps its result for later calls of invoke().
 */
#include "Trellis/Invocation/Function.h"

#include <exception>

namespace zoDYD {

Invocation::Invocation(hy::Reference<const Function> function,
                       hy::Reference<zoPLST::Array> arguments)
    : m_pending(std::move(function)), m_arguments(std::move(arguments)),
      m_exceptionsAtBirth(std::uncaught_exceptions())
{}

Invocation::~Invocation() noexcept(false)
{
    // Compared with the count at birth, not with zero, so calls made while an older exception
    // unwinds still run.
    if (std::uncaught_exceptions() == m_exceptionsAtBirth)
        invoke();
}

hy::Reference<zoPLST::Item> Invocation::invoke()
{
    // Cleared before the body runs, so a call that throws is not tried again.
    if (const auto function = std::exchange(m_pending, nullptr))
        m_result = function->m_body(m_arguments);
    return m_result;
}

} // namespace zoDYD
