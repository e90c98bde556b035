// Where a range is cut into slices.
#pragma once

#include "Keel/Linear/Range.h"

namespace zoSLC {

// The range's height is divided evenly among the slices, and each is cut in its middle. So the
// planes are `interval` apart only when the height is a whole number of intervals.
class SlicePlanes {
public:
    // A height or interval that is not positive and finite gives no slices, and so does a count
    // that no int can hold.
    SlicePlanes(const hyLinear::Range3d& range, double interval);

    int count() const { return m_count; }

    // The height on a scale on which slice k is cut at k + 1.
    double level(double z) const { return (z - m_bottom) * m_scale + 0.5; }

private:
    int m_count = 0;
    double m_bottom;
    double m_scale = 0.0;
};

} // namespace zoSLC
