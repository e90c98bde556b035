#include "Slicer/Sectioning/SlicePlanes.h"

#include <climits>
#include <cmath>

namespace zoSLC {

SlicePlanes::SlicePlanes(const hyLinear::Range3d& range, double interval) : m_bottom(range.min.z)
{
    const double height = range.max.z - range.min.z;
    const double count = std::ceil(height / interval);
    if (height > 0.0 && count >= 1.0 && count < INT_MAX) {
        m_count = int(count);
        m_scale = count / height;
    }
}

} // namespace zoSLC
