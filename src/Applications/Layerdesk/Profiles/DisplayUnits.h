// The units in which the user wants to see quantities.
#pragma once

#include "Trellis/PropertyList/Item.h"

namespace zoQ {

// Followed by the name of an entity, such as "length", it names the session property with its unit.
constexpr char kUnitPropertyPrefix[] = "zo.app.units.";

// From entity name to unit name, for the entities whose unit has been chosen.
hy::Reference<zoPLST::Dictionary> displayUnits();

} // namespace zoQ
