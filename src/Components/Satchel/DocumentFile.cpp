/*
 * Writes and reads a document in matching steps: the header first, then the packets under the
 * coding that the header names. The header itself passes before any coding is switched on, since a
 * reader learns from it what to switch on.
 */
#include "Satchel/DocumentFile.h"

#include "Keel/IO/SimpleIO.h"

namespace zoPF {

namespace {

void applyCoding(ioBufferedStream& stream, const Header& header)
{
    // Both directions share this function, so checksum and compression are enabled in the same
    // order.
    if (header.isChecksummed())
        stream.checksum(true);
    if (header.isCompressed())
        stream.compress(true);
}

template <class Interface>
void registerTypesOnRequest(ioSimplePacketRegistry& registry, Interface& client)
{
    // Registration waits for the registry's signal, and the callback holds `client` by reference,
    // so the client must be alive then.
    registry.sigRegisterTypes.addCallback(
        client.signalClient(),
        [&](ioSimplePacketRegistry& types) { client.registerAllTypes(types); });
}

} // namespace

bool write(ioBufferedStreamOutput& output, const Header& header, Writer& writer, bool tagged)
{
    if (!header.write(output))
        return false;
    applyCoding(output, header);

    ioSimpleWriter<WriteInterface> file(output);
    file.initialize(tagged ? ioWriteMethod::Tagged : ioWriteMethod::Plain);
    WriteInterface& wi = file.client();
    wi.sigWrite.addCallback([&](WriteInterface& target) { writer.onWritePackets(target); });
    registerTypesOnRequest(file.registry(), wi);

    file.context().startFile();
    wi.writeAllPackets();
    file.context().endFile();
    output.flush();
    return !file.context().failed();
}

bool read(ioBufferedStreamInput& input, Header& header, zoTXN::Manager& manager, Reader&)
{
    if (!header.initialize(input))
        return false;
    applyCoding(input, header);

    ioSimpleReader<ReadInterface> file(input);
    if (!file.initialize())
        return false;
    ReadInterface& ri = file.client();
    ri.setTxnMgr(manager);
    registerTypesOnRequest(file.registry(), ri);

    file.context().readFile(ri);
    // The registry is still null if reading failed before the types were registered.
    if (ri.registry())
        ri.registry()->prepare();
    return !file.context().failed();
}

} // namespace zoPF
