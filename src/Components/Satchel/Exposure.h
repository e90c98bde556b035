// What scripts see of this library: the facts of a document's header.
#pragma once

#include "Reflection/Declare.h"
#include "Satchel/Header.h"

ZO_REFLECT_CLASS(zoPF::Header, Deletable);

namespace zoRFL {
class Database;
}

namespace zoPF {

// No message leads here: the host calls it.
void initializeReflection(zoRFL::Database* database);

} // namespace zoPF
