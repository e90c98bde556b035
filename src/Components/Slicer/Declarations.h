// The slicer's classes that cross to scripts.
#pragma once

#include "Reflection/Declare.h"
#include "Slicer/Slicing.h"

ZO_REFLECT_CLASS(zoSLC::Slicing, RefCounted);
