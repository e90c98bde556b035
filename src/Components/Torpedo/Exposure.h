// What scripts see of filament jobs and their estimates.
#pragma once

#include "Reflection/Database.h"
#include "Torpedo/Gcode.h"

ZO_REFLECT_CLASS(zoTPD::ToolpathGen, RefCounted);
ZO_REFLECT_CLASS(zoTPD::Gcode, RefCounted);

namespace zoTPD {

void initializeReflection(zoRFL::Database* database);

} // namespace zoTPD
