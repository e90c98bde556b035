// What scripts reach of the mesh draws, their policies and the editable-mesh selector.
#pragma once

#include "Reflection/Declare.h"

namespace zoDMG {
class SelectorBase;
class WFTMeshSelector;

// Both may be called any number of times; each registers its classes once.
void veldtInitializeReflection();
void wftInitializeReflection();

} // namespace zoDMG

ZO_REFLECT_CLASS(zoDMG::SelectorBase, Deletable);
ZO_REFLECT_CLASS(zoDMG::WFTMeshSelector, Deletable);
