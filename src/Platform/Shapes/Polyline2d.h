// A chain of points in the plane, each with a parameter value.
#pragma once

#include "Keel/Linear/Range.h"
#include "Keel/Reference.h"

#include <numeric>
#include <vector>

namespace hyGeom {

class Polyline2d : public hy::ReferenceCount {
public:
    // The parameters are 0, 1, 2 and so on.
    explicit Polyline2d(std::vector<hyLinear::Point2> points)
        : m_points(std::move(points)), m_parameters(m_points.size())
    {
        std::iota(m_parameters.begin(), m_parameters.end(), 0.0);
    }

    const std::vector<hyLinear::Point2>& getPoints() const { return m_points; }
    const std::vector<double>& getParameters() const { return m_parameters; }

    hyLinear::Range2d getBoundingBox() const
    {
        hyLinear::Range2d box;
        for (const hyLinear::Point2& point : m_points)
            box.include(point);
        return box;
    }

private:
    std::vector<hyLinear::Point2> m_points;
    std::vector<double> m_parameters;
};

} // namespace hyGeom
