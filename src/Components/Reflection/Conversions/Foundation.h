// How the foundation library's identifiers, colours, errors and JSON documents cross the stack.
#pragma once

#include "Keel/Color.h"
#include "Keel/Error.h"
#include "Keel/JSON.h"
#include "Keel/OS/Uuid.h"
#include "Reflection/Conversions/Standard.h"

// Its RFC text.
ZO_REFLECT_CONVERSIONS(hyOS::Uuid, "hyOS::Uuid");

// Arrays: red, green, blue, alpha; hue, saturation, lightness.
ZO_REFLECT_CONVERSIONS(hyUtil::Color, "number[4]");
ZO_REFLECT_CONVERSIONS(hyUtil::HSL, "number[3]");

// Any item. Whole numbers are read as integers, objects and functions as null.
ZO_REFLECT_CONVERSIONS(hyUtil::JSON, "hyUtil::JSON");

// Null for success, else its JSON data.
ZO_REFLECT_CONVERSIONS(hyUtil::Error, "hyUtil::Error");
