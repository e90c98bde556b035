/*
 * Grows a box point by point, with the flag deciding whether a point starts or widens it, and
 * flattens it to x and y.
 */
#include "Toolpath/Geometry/Bounds.h"

namespace zoTLP {

void Bounds::extend(const hyLinear::Point& point)
{
    if (valid)
        range.include(point);
    else
        range.set(point);
    valid = true;
}

hyLinear::Range2d Bounds::getRange2d(const hyLinear::AffineMatrix2& matrix) const
{
    hyLinear::Range2d result;
    if (valid) {
        result.min = hyLinear::Point2(range.min.x, range.min.y) * matrix;
        result.max = hyLinear::Point2(range.max.x, range.max.y) * matrix;
    }
    return result;
}

} // namespace zoTLP
