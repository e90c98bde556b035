// How the geometry values cross the stack: as arrays of numbers and dictionaries with fixed keys.
#pragma once

#include "Keel/Linear/AffineMatrix.h"
#include "Keel/Linear/AffineMatrix2.h"
#include "Reflection/Conversions/Standard.h"

// Arrays of their components.
ZO_REFLECT_CONVERSIONS(hyLinear::Tuple2, "number[2]");
ZO_REFLECT_CONVERSIONS(hyLinear::Tuple3, "number[3]");
ZO_REFLECT_CONVERSIONS(hyLinear::Tuple4, "number[4]");
ZO_REFLECT_CONVERSIONS(hyLinear::Point, "number[3]");
ZO_REFLECT_CONVERSIONS(hyLinear::PointFlt, "number[3]");
ZO_REFLECT_CONVERSIONS(hyLinear::Point2, "number[2]");
ZO_REFLECT_CONVERSIONS(hyLinear::Point2Flt, "number[2]");
ZO_REFLECT_CONVERSIONS(hyLinear::AffineMatrix, "number[12]");
ZO_REFLECT_CONVERSIONS(hyLinear::AffineMatrix2, "number[6]");

// The same; a normal's dictionary is accepted too.
ZO_REFLECT_CONVERSIONS(hyLinear::Vector, "number[3]");
ZO_REFLECT_CONVERSIONS(hyLinear::VectorFlt, "number[3]");
ZO_REFLECT_CONVERSIONS(hyLinear::Vector2, "number[2]");

// {n = components, valid = bool}; an array is accepted too, and normalised.
ZO_REFLECT_CONVERSIONS(hyLinear::Normal, "Normal");
ZO_REFLECT_CONVERSIONS(hyLinear::NormalFlt, "Normal");
ZO_REFLECT_CONVERSIONS(hyLinear::Normal2, "Normal");

ZO_REFLECT_CONVERSIONS(hyLinear::Range1d, "dict(min, max)");
ZO_REFLECT_CONVERSIONS(hyLinear::Range3d, "dict(min, max)");
ZO_REFLECT_CONVERSIONS(hyLinear::Line, "dict(point, direction)");
ZO_REFLECT_CONVERSIONS(hyLinear::ParamLine, "dict(point, direction)");
ZO_REFLECT_CONVERSIONS(hyLinear::Plane, "dict(point, normal)");

// The enumerator's name.
ZO_REFLECT_CONVERSIONS(hyLinear::TransformOperation, "string");
