/*
 * Holds a box as an origin and three edge vectors, so that it can follow any affine motion and
 * still give its corners and the axis-aligned range around them.
 */
#include "Shapes/Boxes.h"

using namespace hyLinear;

namespace hyGeom {

void OrientedBox::set(const Range3d& range)
{
    *this = {};
    if (range.isEmpty())
        return;
    valid = true;
    origin = range.min;
    for (int axis = 0; axis < 3; ++axis)
        edges[axis][axis] = range.size()[axis];
}

void OrientedBox::transform(const AffineMatrix& matrix)
{
    origin = origin * matrix;
    for (Vector& edge : edges)
        edge = edge * matrix;
}

Point OrientedBox::corner(int index) const
{
    Point point = origin;
    for (int axis = 0; axis < 3; ++axis) {
        // Each bit of the index adds one edge: 5 is binary 101 and adds edges 0 and 2.
        if (index >> axis & 1)
            point += edges[axis];
    }
    return point;
}

Range3d OrientedBox::asRange3d() const
{
    Range3d range;
    // After a turn any corner may be the outermost, so all eight are included. An invalid box
    // skips the loop and gives an empty range.
    for (int i = 0; valid && i < 8; ++i)
        range.include(corner(i));
    return range;
}

} // namespace hyGeom
