/*
 * Groups a finished mesh's triangles into strips of at most 512, after working out which triangles
 * are neighbours.
 */
#include "Slicer/Supports/Meshing/SupportMesher.h"

#include "Shapes/Mesh/MeshTriStrip.h"

namespace zoSLC {

void SupportMesher::computeStrips(hyGeom::CompactMesh& mesh)
{
    constexpr int kMaxTrianglesPerStrip = 512;
    const hyGeom::MeshAdjTris adjacency = hyGeom::meshAdjTris(mesh);
    hyGeom::MeshTriStrip(mesh, adjacency).computeStrips(kMaxTrianglesPerStrip);
}

} // namespace zoSLC
