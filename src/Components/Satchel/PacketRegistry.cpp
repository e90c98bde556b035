/*
 * Connects the wrappers to the packet reader. When a packet arrives, its WrappedPacketType calls
 * the wrapper's readObject(), which has the library build the object, announces it through the
 * shared signal and hands it to the context.
 */
#include "Satchel/PacketRegistry.h"

#include "Keel/IO/ReadContext.h"

namespace zoPF {

namespace {

// Refers to a wrapper that the registry's map owns, so the PacketRegistry must outlive the
// reading.
class WrappedPacketType : public ioPacketType {
public:
    explicit WrappedPacketType(PacketRegistry::Wrapper& wrapper)
        : ioPacketType(wrapper.name()), m_wrapper(wrapper)
    {}

    void read(ioReadContext& context) override { context.setObject(m_wrapper.readObject()); }

private:
    PacketRegistry::Wrapper& m_wrapper;
};

} // namespace

void* PacketRegistry::Wrapper::readObject()
{
    void* object = nullptr;
    hy::TypeInfo type = typeid(void);
    onReadObject(object, type);
    m_objectRead.send(type, object);
    return object;
}

void PacketRegistry::addWrapper(hy::TypeInfo type, std::unique_ptr<Wrapper> wrapper)
{
    // For a class that is already present nothing is registered, and the new wrapper is dropped.
    const auto [entry, isNew] = m_wrappers.try_emplace(type, std::move(wrapper));
    if (isNew)
        m_registry.supportedType(std::make_unique<WrappedPacketType>(*entry->second));
}

PacketRegistry::Wrapper* PacketRegistry::findWrapper(hy::TypeInfo type) const
{
    const auto found = m_wrappers.find(type);
    return found == m_wrappers.end() ? nullptr : found->second.get();
}

// The count is taken once, so a hook added by another hook does not run in this pass.
void PacketRegistry::prepare()
{
    // By index, since a hook may add another and so move the list.
    for (size_t left = m_prepareList.size(); left > 0; --left)
        m_prepareList[left - 1]->invoke();
}

} // namespace zoPF
