// Makes a damaged triangle mesh fit for slicing, as far as that takes no welding and no new faces.
#pragma once

#include "Shapes/Mesh/CompactMesh.h"

namespace hyModeling {

// Heals the mesh with MeshSubsetHeal and leaves it facing outward. A shell inside another keeps its
// sense relative to that one, so a cavity stays a cavity. False when a surface has only one side.
bool repairMesh(hyGeom::CompactMesh& mesh);

} // namespace hyModeling
