#include "Modeling/Meshes/Deform.h"

using namespace hyGeom;
using namespace hyLinear;

namespace hyModeling {

void meshDeformFFD(CompactMesh* mesh, const BoundingBox& box, const Point* lattice)
{
    const Vector size = box.size();
    for (MeshVertex& vertex : mesh->getVertices()) {
        Vector share;
        for (int axis = 0; axis < 3; ++axis)
            share[axis] = size[axis] > 0 ? (vertex[axis] - box.min[axis]) / size[axis] : 0;

        const auto alongX = [&](const Point* edge) { return lerp(edge[0], edge[1], share.x); };
        const auto alongXY = [&](const Point* face) {
            return lerp(alongX(face), alongX(face + 2), share.y);
        };
        vertex = MeshVertex(lerp(alongXY(lattice), alongXY(lattice + 4), share.z));
    }
    mesh->modified(MeshModification::Moved);
}

void meshDeformFFD(CompactMesh* mesh, const Point* lattice)
{
    meshDeformFFD(mesh, mesh->getBoundingBox(), lattice);
}

} // namespace hyModeling
