/*
 * Grows a box over a path's points, converting each from single precision.
 */
#include "Slicer/Path.h"

namespace zoSLC {

hyLinear::Range3d pathBoundingBox(const Path& path)
{
    hyLinear::Range3d box;
    for (const hyLinear::PointFlt& point : path.points())
        box.include(hyLinear::Point(point));
    return box;
}

} // namespace zoSLC
