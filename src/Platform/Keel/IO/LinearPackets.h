// Geometry values in packets.
#pragma once

#include "Keel/IO/ReadContext.h"
#include "Keel/IO/WriteContext.h"
#include "Keel/Linear/Point.h"

namespace hyLinear {

// Stores three doubles in axis order: 24 bytes with the plain method, 27 with the tagged one,
// which puts a kind before each.
inline void writePoint(ioWriteContext& context, const Point& point)
{
    for (int axis = 0; axis < 3; ++axis)
        context.writeDouble(point[axis]);
}

inline Point readPoint(ioReadContext& context)
{
    Point point;
    for (int axis = 0; axis < 3; ++axis)
        point[axis] = context.readDouble();
    return point;
}

} // namespace hyLinear
