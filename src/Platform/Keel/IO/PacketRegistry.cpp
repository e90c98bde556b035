/*
 * Maps packet names to their readers, and has the client register those when a context first asks.
 */
#include "Keel/IO/PacketRegistry.h"

#include <utility>

void ioPacketRegistry::supportedType(std::unique_ptr<ioPacketType> type)
{
    // Copied first, since the move leaves `type` null.
    const std::string name = type->name();
    m_types[name] = std::move(type);
}

ioPacketType* ioPacketRegistry::findType(const std::string& name) const
{
    const auto found = m_types.find(name);
    return found == m_types.end() ? nullptr : found->second.get();
}

void ioSimplePacketRegistry::requestTypes()
{
    // The flag is set before sending, so a request from within a handler sends nothing.
    if (!std::exchange(m_requested, true))
        sigRegisterTypes.send(*this);
}
