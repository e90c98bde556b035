// The shape of a planned piece of support, in the form in which the height field tests it against
// the model. World coordinates. A primitive never changes, so any number of threads may ask it.
#pragma once

#include "Keel/Linear/Line.h"
#include "Keel/Linear/Plane.h"
#include "Keel/Reference.h"

namespace zoSLC {

class ZQuery : public hy::ReferenceCount {
public:
    // Seen from above, the plane's unit square covers the primitive. Its heights mean nothing.
    virtual void getProjection(hyLinear::ParamPlane& footprint) const = 0;

    // The heights between which the vertical line through `xy` is inside the primitive. A miss
    // leaves them as they were.
    virtual bool intersect(const hyLinear::Point2& xy, float& zMin, float& zMax) const = 0;
};

// The same segment, turned around if it descends.
inline hyLinear::ParamLine upward(const hyLinear::ParamLine& segment)
{
    return segment.direction.z < 0 ? hyLinear::ParamLine(segment.end(), -segment.direction)
                                   : segment;
}

// The rectangle that, seen from above, leaves `margin` around the segment on every side.
hyLinear::ParamPlane segmentFootprint(const hyLinear::ParamLine& segment, double margin);

} // namespace zoSLC
