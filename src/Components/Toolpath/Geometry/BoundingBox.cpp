/*
 * Builds, measures, grows, clips and maps the box. Growing and scaling move both corners equally
 * about a fixed centre, while mapping goes through the eight corners and builds a new box around
 * their images. Clipping and shrinking do not re-order min and max, so either can leave a box for
 * which isValid() is false.
 */
#include "Toolpath/Geometry/BoundingBox.h"

namespace zoTLP {
namespace {

ToolpathPoint narrowed(double x, double y, double z)
{
    return {float(x), float(y), float(z)};
}

void grow(BoundingBox& box, float margin)
{
    box.min.translate(-margin, -margin, -margin);
    box.max.translate(margin, margin, margin);
}

// The result is axis-aligned again, so a rotated box usually comes out larger, and turning it back
// does not restore it.
template <class Map>
BoundingBox aroundImages(const BoundingBox& box, Map map)
{
    BoundingBox result;
    for (int i = 0; i < 8; ++i) {
        hyLinear::PointFlt corner;
        box.getPoint(i, corner);
        result.extend(map(corner));
    }
    return result;
}

} // namespace

BoundingBox::BoundingBox(const double* low, const double* high)
    : min(narrowed(low[0], low[1], low[2])), max(narrowed(high[0], high[1], high[2]))
{}

BoundingBox& BoundingBox::operator=(const hyLinear::Range3d& range)
{
    min = narrowed(range.min.x, range.min.y, range.min.z);
    max = narrowed(range.max.x, range.max.y, range.max.z);
    return *this;
}

BoundingBox BoundingBox::around(const std::vector<ToolpathPoint>& points)
{
    BoundingBox box;
    for (const ToolpathPoint& point : points)
        box.extend(point);
    return box;
}

void BoundingBox::getPoint(int corner, hyLinear::PointFlt& point) const
{
    point = {(corner & 1 ? max : min).x, (corner & 2 ? max : min).y, (corner & 4 ? max : min).z};
}

std::array<hyLinear::Point, 8> BoundingBox::getVertices() const
{
    return {{{min.x, min.y, min.z},
             {min.x, max.y, min.z},
             {max.x, max.y, min.z},
             {max.x, min.y, min.z},
             {min.x, min.y, max.z},
             {min.x, max.y, max.z},
             {max.x, max.y, max.z},
             {max.x, min.y, max.z}}};
}

hyLinear::Range3d BoundingBox::asRange3d() const
{
    hyLinear::Range3d range;
    range.setUnbounded();
    if (isValid()) {
        range.min = min.asPoint();
        range.max = max.asPoint();
    }
    return range;
}

float BoundingBox::diagonalLength() const
{
    return ToolpathPoint::distance3D(max, min);
}

double BoundingBox::distance2(const hyLinear::PointFlt& point) const
{
    const ToolpathPoint p(point);
    float sum = 0;
    for (std::size_t axis = 0; axis < 3; ++axis) {
        // In a valid box at most one of the two differences is positive, and inside it neither is.
        // From 0 to 2, a coordinate of 5 gives max(0, -5, 3) = 3.
        const float gap = std::max({0.0f, min[axis] - p[axis], p[axis] - max[axis]});
        sum += gap * gap;
    }
    return sum;
}

void BoundingBox::extend(float amount)
{
    grow(*this, amount * 0.5f);
}

void BoundingBox::extendFractionally()
{
    grow(*this, diagonalLength() * 0.01f);
}

void BoundingBox::extendToCube()
{
    // Measured before scale(0) collapses the box onto its centre. Sides of 4, 2 and 1 give 2 here,
    // and so a cube of side 4.
    const float halfSide = std::max({max.x - min.x, max.y - min.y, max.z - min.z}) * 0.5f;
    scale(0);
    grow(*this, halfSide);
}

void BoundingBox::clipTo(const BoundingBox& other)
{
    // Boxes that do not overlap leave min above max on some axis, which makes the result invalid.
    for (std::size_t axis = 0; axis < 3; ++axis) {
        min[axis] = std::max(min[axis], other.min[axis]);
        max[axis] = std::min(max[axis], other.max[axis]);
    }
}

void BoundingBox::scale(float factor)
{
    for (std::size_t axis = 0; axis < 3; ++axis) {
        const float centre = (min[axis] + max[axis]) * 0.5f;
        // Half the scaled side, negative in a valid box. From 2 to 6 with a factor of 0.5, the
        // centre is 4 and this is -1, which gives 3 to 5.
        const float towardsMin = (min[axis] - centre) * factor;
        min[axis] = centre + towardsMin;
        max[axis] = centre - towardsMin;
    }
}

void BoundingBox::transform(const hyLinear::AffineMatrixFlt& matrix)
{
    *this = aroundImages(
        *this, [&](const hyLinear::PointFlt& corner) { return ToolpathPoint(corner * matrix); });
}

void BoundingBox::transform(const hyLinear::AffineMatrix& matrix)
{
    *this = aroundImages(*this, [&](ToolpathPoint corner) {
        corner.transform(matrix);
        return corner;
    });
}

// A separating-axis test: the three face normals, then the cross products of the segment with them.
bool intersects(const BoundingBox& box, const float* p, const float* q)
{
    const float* low = box.min.getCoordXYZ();
    const float* high = box.max.getCoordXYZ();
    for (int i = 0; i < 3; ++i) {
        if ((p[i] < low[i] && q[i] < low[i]) || (p[i] > high[i] && q[i] > high[i]))
            return false;
    }
    for (int i = 0; i < 3; ++i) {
        // Measured from p, the whole segment projects to 0 on the axis (d[k], -d[j]).
        const int j = (i + 1) % 3, k = (i + 2) % 3;
        const float alongJ = q[k] - p[k], alongK = -(q[j] - p[j]);
        const float j0 = alongJ * (low[j] - p[j]), j1 = alongJ * (high[j] - p[j]);
        const float k0 = alongK * (low[k] - p[k]), k1 = alongK * (high[k] - p[k]);
        // The sums are the extremes of the box's corners on this axis, so the segment misses when
        // 0 lies outside them. For a box from 0 to 1 and a segment from (0, 3) to (3, 0) in x and
        // y, the smallest is 3.
        if (std::max(j0, j1) + std::max(k0, k1) < 0 || std::min(j0, j1) + std::min(k0, k1) > 0)
            return false;
    }
    return true;
}

} // namespace zoTLP
