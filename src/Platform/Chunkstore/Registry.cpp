/*
 * Keeps a list of handlers for each type name; names without handlers share one static empty list,
 * so a lookup adds no entry.
 */
#include "Chunkstore/Registry.h"

namespace orvn::Chunkstore {

void Registry::doAdd(const std::string& typeName, Handler handler)
{
    m_handlers[typeName].push_back(std::move(handler));
}

const std::vector<Registry::Handler>& Registry::handlers(const std::string& typeName) const
{
    static const std::vector<Handler> kNone;
    const auto found = m_handlers.find(typeName);
    return found == m_handlers.end() ? kNone : found->second;
}

} // namespace orvn::Chunkstore
