// Edge chains and boundary loops in containers and in packet files, for those who store them as
// parts of their own objects.
#pragma once

#include "Chunkstore/ReadContext.h"
#include "Chunkstore/WriteContext.h"
#include "Keel/IO/ReadContext.h"
#include "Keel/IO/WriteContext.h"
#include "Weft/Boundaries.h"
#include "Weft/EdgeChain.h"

namespace zoWFT {

// Each queues one message, whose writer gives the object's address a reference number. The
// object is held until the context has run.
void writeEdgeChain(orvn::Chunkstore::WriteContext& context, hy::Reference<EdgeChain> chain);
void writeBoundaries(orvn::Chunkstore::WriteContext& context, hy::Reference<Boundaries> boundaries);

// Readers that create each object, record its number and hold it until reading has finished.
void registerMessages(orvn::Chunkstore::Registry& registry);

namespace Satchel {

void writeEdgeChainData(ioWriteContext& context, const EdgeChain* chain);
// Replaces the chain's edges. A count that the packet cannot hold fails the context.
void readEdgeChainData(ioReadContext& context, EdgeChain* chain);

// The loops of a boundary set.
void writeBoundariesData(ioWriteContext& context, const Boundaries& boundaries);
hy::Reference<Boundaries> readBoundariesData(ioReadContext& context);

} // namespace Satchel

} // namespace zoWFT
