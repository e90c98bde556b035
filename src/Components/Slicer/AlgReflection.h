// The slicer as scripts see it: they can run one that native code hands them, but not make one.
#pragma once

#include "Reflection/Declare.h"
#include "Slicer/Slicer.h"

ZO_REFLECT_CLASS(zoSLC::Slicer, RefCounted);

namespace zoRFL {
class Database;
}

namespace zoSLC {

// Once for each database.
void initializeAlgReflection(zoRFL::Database* database);

} // namespace zoSLC
