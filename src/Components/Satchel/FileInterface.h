// What the read and the write interface have in common. Everything here lives for one file.
#pragma once

#include "Satchel/PacketRegistry.h"

namespace zoPF {

// `Self` is the derived interface, and `LibraryInterface` the base of what libraries add to it.
template <class Self, class LibraryInterface>
class FileInterface {
public:
    // Null until the types have been registered.
    PacketRegistry* registry() const { return m_registry.get(); }
    hyRTB::SignalClient& signalClient() { return m_client; }

    // Makes a library's own state for this file, from this interface and the arguments.
    template <class Interface, class... Arguments>
    Interface& addInterface(Arguments&&... arguments)
    {
        m_interfaces.push_back(std::make_unique<Interface>(static_cast<Self&>(*this),
                                                           std::forward<Arguments>(arguments)...));
        return static_cast<Interface&>(*m_interfaces.back());
    }

    template <class Interface>
    Interface* findInterface() const
    {
        for (const auto& each : m_interfaces) {
            if (auto* found = dynamic_cast<Interface*>(each.get()))
                return found;
        }
        return nullptr;
    }

protected:
    // Asks every library for its packet types.
    void registerTypes(ioSimplePacketRegistry& types, ReadInterface* ri)
    {
        m_registry = std::make_unique<PacketRegistry>(types, ri);
        zoSupport::broadcast(RegisterPacketsMsg(static_cast<Self&>(*this), *m_registry));
    }

private:
    std::vector<std::unique_ptr<LibraryInterface>> m_interfaces;
    std::unique_ptr<PacketRegistry> m_registry;
    hyRTB::SignalClient m_client;
};

} // namespace zoPF
