/*
 * Floods outward from each seed over twin edges, so the search never crosses a shared vertex or an
 * edge without a twin.
 */
#include "Weft/FaceSets.h"

#include <algorithm>

namespace zoWFT {

std::vector<FaceSet> computeConnectedFaceSets(const Mesh* mesh, std::vector<FaceID> faces)
{
    std::sort(faces.begin(), faces.end());
    std::vector<bool> waiting(mesh->maxTriangleID());
    for (FaceID face : faces)
        waiting[triangleIndex(face)] = true;

    std::vector<FaceSet> sets;
    std::vector<FaceID> area;
    // Clearing the flag on entry keeps a face out of a second area and lets duplicate seeds yield
    // nothing.
    const auto take = [&](FaceID face) {
        if (face != kInvalidID && waiting[triangleIndex(face)]) {
            waiting[triangleIndex(face)] = false;
            area.push_back(face);
        }
    };
    for (FaceID seed : faces) {
        area.clear();
        take(seed);
        // The area is its own queue and grows during the loop.
        for (size_t next = 0; next < area.size(); ++next) {
            for (uint32_t index = 0; index < 3; ++index)
                take(mesh->findEdgeTwin({area[next], index}).face);
        }
        if (!area.empty())
            sets.emplace_back(area.begin(), area.end());
    }
    return sets;
}

} // namespace zoWFT
