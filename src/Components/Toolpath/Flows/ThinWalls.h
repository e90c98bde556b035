// Walls too thin for both sides of a ring. There a ring would lay one side of its bead on the
// other, or leave a gap between its sides that nothing fills. Such a part is printed instead as one
// bead along its middle, as wide as the part is thick.
#pragma once

#include "Toolpath/Geometry/RegionGeometry.h"
#include "Toolpath/Model/Region.h"

#include <vector>

namespace zoTLP {

// Parts thinner than this share of a ring's bead are left empty: no nozzle lays a narrower bead.
constexpr double kNarrowestMiddleBead = 0.4;
// Thicker parts get a ring of two narrower beads in place of one bead wider than this share.
constexpr double kWidestMiddleBead = 1.5;

// What the thin parts of a layer hold: the parts of each step, and the beads laid in them.
struct ThinWalls {
    std::vector<ToolpathGroup> partsByStep;
    std::vector<Region> beads;
};

// `chains` are what `offsetChains` makes of some outlines with `offsets`, the first offset half a
// bead. Where the area left for a step is too thin for both sides of its ring, the part gets a
// middle bead: an open or closed line of solid fill. A part too thick for that gets a ring of its
// own with beads half its thickness wide. Either carries its width (`ToolpathMetadata::beadWidth`,
// before the flow multipliers).
ThinWalls findThinWalls(const std::vector<OffsetChain>& chains, const std::vector<double>& offsets);

// `rings` are the regions that `ringsOf` makes of the same chains. The ring of each step is cut
// back at the thin parts of that step, and the beads are appended. The two halves are apart so
// that the rings need not be held during the search, which takes the most memory of a layer.
void layThinWalls(ThinWalls walls, const std::vector<double>& offsets, std::vector<Region>& rings);

// Gives each middle bead among `rings` a region id of its own, so that it is never joined to a
// fill line. Ids come from a counter that all threads share, `nextId`: call this in the order of
// the layers.
void numberMiddleBeads(std::vector<Region>& rings,
                       std::int32_t (*nextId)(int count) = getNextRegionId);

} // namespace zoTLP
