// A chain of points in the plane.
#pragma once

#include "Keel/Linear/Range.h"
#include "Keel/Reference.h"

#include <vector>

namespace hyGeom {

// The points are set once, at construction, and no method changes them.
class Polyline2d : public hy::ReferenceCount {
public:
    explicit Polyline2d(std::vector<hyLinear::Point2> points) : m_points(std::move(points)) {}

    const std::vector<hyLinear::Point2>& getPoints() const { return m_points; }

    // Goes through all points at each call; without points the result is the range as
    // default-constructed.
    hyLinear::Range2d getBoundingBox() const
    {
        hyLinear::Range2d box;
        for (const hyLinear::Point2& point : m_points)
            box.include(point);
        return box;
    }

private:
    std::vector<hyLinear::Point2> m_points;
};

} // namespace hyGeom
