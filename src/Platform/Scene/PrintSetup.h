// What a print is made with. A document keeps all three whole, so that it prints the same on a
// machine that lacks them.
#pragma once

#include "Keel/JSON.h"
#include "Keel/Linear/Range.h"

namespace zoDMD {

// Meshes are floats, so one made to the size of the bed can measure a little more.
constexpr double kFitTolerance = 1e-4; // cm

struct PrintSetup {
    hyUtil::JSON printerType;
    hyUtil::JSON profile;
    hyUtil::JSON material;

    bool isDLP() const { return printerType["technology"] == "DLP"; }
    // Empty unless the printer type gives three positive sizes.
    hyLinear::Range3d buildVolume() const;
    // Whether a box in world coordinates lies in the build volume, but for rounding.
    bool holds(const hyLinear::Range3d& box) const;
};

} // namespace zoDMD
