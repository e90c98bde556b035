// The storage of slicings and supports, for scripts: the container classes, the writers, the
// reader registration and the callbacks.
#pragma once

#include "Chunkstore/ReadContext.h"
#include "Chunkstore/WriteContext.h"
#include "Reflection/Database.h"
#include "Reflection/Declare.h"
#include "Slicer/Declarations.h"
#include "Slicer/Supports/Model/SupportRegions.h"
#include "Slicer/Supports/Model/SupportStructureGraph.h"

ZO_REFLECT_CLASS(orvn::Chunkstore::Registry, Deletable);
ZO_REFLECT_CLASS(orvn::Chunkstore::WriteContext, Deletable);
ZO_REFLECT_CLASS(orvn::Chunkstore::ReadContext, Deletable);
ZO_REFLECT_CLASS(zoSLC::SupportRegions, RefCounted);
ZO_REFLECT_CLASS(zoSLC::SupportStructureGraph, RefCounted);

namespace zoSLC {

void initializeReflection(zoRFL::Database* database);

} // namespace zoSLC
