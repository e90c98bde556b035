/*
 * Finds the corners of a rectangle around a segment, seen from above, from the segment's level
 * heading.
 */
#include "Slicer/Supports/Collision/ZQuery.h"

namespace zoSLC {

using namespace hyLinear;

ParamPlane segmentFootprint(const ParamLine& segment, double margin)
{
    // A vertical segment has no level heading; x serves instead and gives a square of side 2 *
    // margin.
    const Normal heading = isParallel(segment.direction, Vector::unitZ)
                               ? Normal::unitX
                               : Normal(segment.direction.x, segment.direction.y, 0);
    const Vector along = margin * heading;
    const Vector across = cross(Vector::unitZ, along);
    return {segment.origin - along - across, segment.end() + along - across,
            segment.origin - along + across};
}

} // namespace zoSLC
