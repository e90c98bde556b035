// What scripts see of the document draw, of object draws and of the selection. They own none of
// them.
#pragma once

#include "Reflection/Conversions/Standard.h"
#include "Sceneview/Selection/SelectionSet.h"

// {valid = boolean, isSubItem = boolean, object = object, subObject = sub-object}. In reading, a
// sub-object with an owner counts before the object, and the two booleans do not count.
ZO_REFLECT_CONVERSIONS(zoDMG::SelectionItem, "zoDMG::SelectionItem");

namespace zoDMG {

// Asks the published broadcaster for the moment to register with the reflection database.
void initializeReflection();

} // namespace zoDMG
