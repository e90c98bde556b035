#include "Modeling/PointAccumulator.h"

#include <algorithm>

using namespace hyLinear;

namespace hyModeling {
namespace {

// Near points have near keys, since this is shorter than 1. It is skew so that the points of a grid
// do not share keys.
constexpr Vector kKeyDirection(0.4142135624, 0.3183098862, 0.2718281828);

} // namespace

int PointAccumulator::addPoint(const Point& point)
{
    const double key = dot(Vector(point), kKeyDirection);
    const int unused = int(m_points.size());
    int index = unused;
    auto candidate = m_indicesByKey.lower_bound(key - epsilonTol);
    for (; candidate != m_indicesByKey.end() && candidate->first <= key + epsilonTol; ++candidate) {
        if (equivalent(m_points[candidate->second], point, epsilonTol))
            index = std::min(index, candidate->second);
    }

    if (index == unused) {
        m_points.push_back(point);
        if (std::isfinite(key))
            m_indicesByKey.emplace(key, index);
    }
    return index;
}

} // namespace hyModeling
