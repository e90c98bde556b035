// Sets of triangles, and their connected areas.
#pragma once

#include "Weft/Mesh.h"

#include <unordered_set>

namespace zoWFT {

using FaceSet = std::unordered_set<FaceID>;

// Groups the faces into areas that hang together over shared edges, ordered by their lowest ids.
// The result does not depend on the order of `faces`.
std::vector<FaceSet> computeConnectedFaceSets(const Mesh* mesh, std::vector<FaceID> faces);

} // namespace zoWFT
