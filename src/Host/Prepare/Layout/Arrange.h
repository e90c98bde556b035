// Lays models out on the plate.
#pragma once

#include "Keel/Linear/AffineMatrix.h"

#include <optional>
#include <vector>

namespace zoPRP {

// For each box, the motion in the plane that takes it to a place of its own, in a compact group
// around the middle of the plate. Where there are several, some may be turned by a right angle.
// Nothing when they do not all fit; a single box is centred whatever its size, and turned only
// where that makes it fit.
std::optional<std::vector<hyLinear::AffineMatrix>>
arrange(const std::vector<hyLinear::Range3d>& boxes, const hyLinear::Range3d& buildVolume);

} // namespace zoPRP
