#include "Trellis/Services/Domain.h"

namespace zoSupport {

Domain::~Domain()
{
    sigDestroying.send(this);
}

void Domain::addFunction(std::string name, zoDYD::Function::Body body)
{
    m_functions.insert_or_assign(std::move(name), hy::make<zoDYD::Function>(std::move(body)));
}

hy::Reference<zoDYD::Function> Domain::findFunction(std::string_view name) const
{
    const auto found = m_functions.find(name);
    return found == m_functions.end() ? nullptr : found->second;
}

// The count covers the handlers too, so a context that one of them opens is a nested one.
Context::Context(Domain* domain, ContextMode mode) : m_domain(domain), m_mode(mode)
{
    if (!m_domain || ++m_domain->m_openContexts > 1)
        return;
    try {
        m_domain->sigEntered.send(m_mode);
    } catch (...) {
        --m_domain->m_openContexts;
        throw;
    }
}

Context::~Context()
{
    if (!m_domain)
        return;
    if (m_domain->m_openContexts == 1)
        m_domain->sigLeft.send(m_mode);
    --m_domain->m_openContexts;
}

} // namespace zoSupport
