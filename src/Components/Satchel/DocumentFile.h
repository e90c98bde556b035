// Writing and reading a native document file: a Header, then a stream of packets. This library
// knows no kind of packet; those who store something register theirs when RegisterPacketsMsg comes
// (see PacketRegistry.h).
#pragma once

#include "Satchel/Header.h"
#include "Satchel/ReadInterface.h"
#include "Satchel/WriteInterface.h"

namespace zoPF {

class Writer {
public:
    virtual ~Writer() = default;

    virtual void onWritePackets(WriteInterface& wi) = 0;
};

// The client of read(), which has nothing to tell it: objects arrive through the packet registry.
class Reader {
public:
    virtual ~Reader() = default;
};

// Flushes the output. `tagged` stores the kind of every value beside it, so that a reader who has
// lost step is caught at once. False if the stream or any packet failed.
bool write(ioBufferedStreamOutput& output, const Header& header, Writer& writer, bool tagged);

// False for a foreign, damaged or cut file. The packets before the fault have been read by then and
// their prepare hooks run, so the caller has to undo what they did.
bool read(ioBufferedStreamInput& input, Header& header, zoTXN::Manager& manager, Reader& reader);

} // namespace zoPF
