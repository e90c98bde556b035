// A list of points in which no two are equivalent.
#pragma once

#include "Keel/Linear/Point.h"

#include <map>
#include <vector>

namespace hyModeling {

class PointAccumulator {
public:
    // The index of the first held point within `epsilonTol` of this one, which is added if there is
    // none.
    int addPoint(const hyLinear::Point& point);
    const std::vector<hyLinear::Point>& points() const { return m_points; }

private:
    std::vector<hyLinear::Point> m_points;
    std::multimap<double, int> m_indicesByKey;
};

} // namespace hyModeling
