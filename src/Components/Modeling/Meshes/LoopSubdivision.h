// One step of Loop's subdivision of a triangle mesh.
#pragma once

#include "Shapes/Mesh/CompactMesh.h"

namespace hyModeling {

// Triangle t becomes the triangles 4t to 4t + 3. The old vertices keep their indices and are
// smoothed; one new vertex follows for each edge. The result has positions and normals only.
void loopSubdiv(hyGeom::CompactMesh& mesh);

} // namespace hyModeling
