// What scripts see of animation.
#pragma once

#include "Reflection/Declare.h"
#include "Sceneview/Animation/AttributeWatcher.h"
#include "Sceneview/Animation/Interval.h"

ZO_REFLECT_CLASS(zoANM::AttributeWatcher, RefCounted);
ZO_REFLECT_CLASS(zoANM::Interval, RefCounted);

namespace zoANM {

// The module's entry. Asks the published broadcaster for the moment to register with the reflection
// database.
void initialize();

} // namespace zoANM
