// The base of objects that decide how a class of draws looks. Scripts make and install them.
#pragma once

#include "Keel/Reference.h"
#include "Reflection/Declare.h"

namespace zoGR {

class DrawPolicy : public hy::ReferenceCount {};

} // namespace zoGR

ZO_REFLECT_CLASS(zoGR::DrawPolicy, RefCounted);
