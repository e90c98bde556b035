// The debug dump of an event.
#pragma once

#include "Sceneview/Events/Event.h"

namespace zoEV {

// Prints nothing while the events channel is off, nor for a key that repeats.
void print(const Event& event);

} // namespace zoEV
