// What counts as an overhang.
#pragma once

#include "Keel/Linear/Vector.h"

namespace zoSLC {

struct OverhangControls {
    // A triangle needs support when its normal is less than this from straight down.
    double angle = 0;
    // A triangle with no corner higher than this rests on the plate.
    double contactTol = 0;
    // For the caller's own use.
    double auxDistance = 0;
    // Areas no larger than its square need no support.
    double postRadius = 0;
    // Up.
    hyLinear::Normal normal = hyLinear::Normal::unitZ;
};

} // namespace zoSLC
