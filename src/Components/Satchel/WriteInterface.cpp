/*
 * Writes an object as one packet, finding the wrapper by the object's type and letting it write
 * the values between startPacket() and endPacket().
 */
#include "Satchel/WriteInterface.h"

namespace zoPF {

BaseWriteInterface::BaseWriteInterface(WriteInterface& wi)
    : ioClientWriteContext(wi.context()), m_wi(wi)
{}

void WriteInterface::writePacket(hy::TypeInfo type, const void* object)
{
    PacketRegistry::Wrapper* wrapper = registry() ? registry()->findWrapper(type) : nullptr;
    if (!wrapper) {
        // Failing before startPacket() leaves no packet open.
        context().fail(std::string("No packet type is registered for ") + type.name());
        return;
    }
    context().startPacket(wrapper->name(), object);
    wrapper->writeObject(object, *this);
    context().endPacket();
}

} // namespace zoPF
