// An axis-aligned box of floats, closed on all sides: boxes that touch intersect.
#pragma once

#include "Keel/Linear/Range.h"
#include "Toolpath/Model/ToolpathPoint.h"

#include <algorithm>
#include <limits>

namespace zoTLP {

struct BoundingBox {
    // A new box is invalid, in such a way that extending it by a box gives that box.
    ToolpathPoint min{kFar, kFar, kFar};
    ToolpathPoint max{-kFar, -kFar, -kFar};

    BoundingBox() = default;
    // The corners are taken as they are, without ordering their coordinates.
    BoundingBox(const ToolpathPoint& low, const ToolpathPoint& high) : min(low), max(high) {}
    BoundingBox(const double* low, const double* high);
    explicit BoundingBox(const double* point) : BoundingBox(point, point) {}
    BoundingBox& operator=(const hyLinear::Range3d& range);
    static BoundingBox around(const std::vector<ToolpathPoint>& points);

    void setInvalid() { *this = BoundingBox(); }
    bool isValid() const { return max.x >= min.x && max.y >= min.y && max.z >= min.z; }

    hyLinear::PointFlt minPt() const { return min.asPointFlt(); }
    hyLinear::PointFlt maxPt() const { return max.asPointFlt(); }
    // Bits 0, 1 and 2 of `corner` choose the high side in x, y and z.
    void getPoint(int corner, hyLinear::PointFlt& point) const;
    // Around the bottom face, clockwise from `min`, and then likewise around the top face.
    std::array<hyLinear::Point, 8> getVertices() const;
    hyLinear::Range3d asRange3d() const;
    float diagonalLength() const;
    double distance2(const hyLinear::PointFlt& point) const;
    double distance(const hyLinear::PointFlt& point) const { return std::sqrt(distance2(point)); }

    bool intersects2D(const BoundingBox& other) const
    {
        return !(other.min.x > max.x || other.min.y > max.y || min.x > other.max.x ||
                 min.y > other.max.y);
    }

    bool intersects(const BoundingBox& other) const
    {
        return intersects2D(other) && !(other.min.z > max.z || min.z > other.max.z);
    }

    void extend(const BoundingBox& other)
    {
        min = {std::min(min.x, other.min.x), std::min(min.y, other.min.y),
               std::min(min.z, other.min.z)};
        max = {std::max(max.x, other.max.x), std::max(max.y, other.max.y),
               std::max(max.z, other.max.z)};
    }

    void extend(const ToolpathPoint& point) { extend(BoundingBox(point, point)); }
    void extend(float amount); // half of it on each side
    void extendFractionally(); // a hundredth of the diagonal on each side
    void extendToCube();
    void clipTo(const BoundingBox& other);
    void scale(float factor); // about the centre
    void transform(const hyLinear::AffineMatrixFlt& matrix);
    void transform(const hyLinear::AffineMatrix& matrix);

private:
    static constexpr float kFar = std::numeric_limits<float>::max();
};

// Whether the segment from p to q, three floats each, shares a point with the box.
bool intersects(const BoundingBox& box, const float* p, const float* q);

} // namespace zoTLP
