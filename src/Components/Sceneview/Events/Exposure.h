// What scripts see of events and timers.
#pragma once

#include "Reflection/Conversions/Standard.h"
#include "Sceneview/Events/Event.h"
#include "Sceneview/Events/TextInput.h"
#include "Sceneview/Timers/Timers.h"

ZO_REFLECT_CLASS(zoEV::Event, RefCounted);
ZO_REFLECT_CLASS(zoEV::MouseEvent, RefCounted);
ZO_REFLECT_CLASS(zoEV::WheelEvent, RefCounted);
ZO_REFLECT_CLASS(zoEV::KeyEvent, RefCounted);
ZO_REFLECT_CLASS(zoEV::TextInput, RefCounted);
ZO_REFLECT_CLASS(zoEV::Timer, Deletable);
ZO_REFLECT_CLASS(zoEV::Timers, Unmanaged);

// {x, y}
ZO_REFLECT_CONVERSIONS(zoEV::Point, "zoEV::Point");
// These cross as their names. An unknown name reads as the first enumerator.
ZO_REFLECT_CONVERSIONS(zoEV::EventType, "zoEV::EventType");
ZO_REFLECT_CONVERSIONS(zoEV::InteractionType, "zoEV::InteractionType");
ZO_REFLECT_CONVERSIONS(zoEV::KeyCode, "zoEV::KeyCode");

namespace zoEV {

// Asks the published broadcaster for the moment to register with the reflection database.
void initializeReflection();

// The module's entry.
inline void initialize()
{
    initializeReflection();
}

} // namespace zoEV
