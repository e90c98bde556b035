// A box in double precision that knows whether it has been set: the bed, or the extent of a job.
#pragma once

#include "Keel/Linear/AffineMatrix2.h"
#include "Keel/Linear/Range.h"

namespace zoTLP {

struct Bounds {
    hyLinear::Range3d range;
    bool valid = false;

    // The first point sets the box.
    void extend(const hyLinear::Point& point);
    // The two corners as the matrix maps them, not re-ordered; a default range when not valid.
    hyLinear::Range2d getRange2d(const hyLinear::AffineMatrix2& matrix = {}) const;
};

} // namespace zoTLP
