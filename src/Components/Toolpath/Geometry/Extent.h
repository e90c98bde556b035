// The part of the x-y plane that toolpaths take up.
#pragma once

#include "Toolpath/Geometry/BoundingBox.h"
#include "Toolpath/Model/ToolpathSpan.h"

namespace zoTLP {

// Empty when there is no point.
inline hyLinear::Range2d extentOf(ToolpathSpan toolpaths)
{
    BoundingBox box;
    for (const Toolpath& toolpath : toolpaths)
        box.extend(BoundingBox::around(toolpath.points));
    if (!box.isValid())
        return {};
    return {box.min.getPoint2D(), box.max.getPoint2D()};
}

} // namespace zoTLP
