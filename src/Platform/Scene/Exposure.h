// What scripts see of the document. They own none of it: a script holds on to an object only until
// the document next changes.
#pragma once

#include "Reflection/Conversions/Standard.h"
#include "Scene/Attributes/WFTMesh.h"
#include "Scene/Document.h"
#include "Scene/Supports.h"

ZO_REFLECT_CLASS(zoDMD::Document, Unmanaged);
ZO_REFLECT_CLASS(zoDMD::Object, Unmanaged);
ZO_REFLECT_CLASS(zoDMD::WFTMesh, Unmanaged);
ZO_REFLECT_CLASS(zoDMD::Supports, Deletable);
ZO_REFLECT_CLASS(zoWFT::Mesh, RefCounted);
ZO_REFLECT_CLASS(zoWFT::Selection, RefCounted);

// {owner = object, selection = selection}; either may be nil.
ZO_REFLECT_CONVERSIONS(zoDMD::SubObject, "zoDMD::SubObject");

namespace zoDMD {

void initializeReflection(zoRFL::Database* database);

} // namespace zoDMD
