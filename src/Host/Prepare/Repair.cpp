/*
 * Repairs a compact form of the mesh in place and converts the result back; placement and supports
 * play no part.
 */
#include "Prepare/Repair.h"

#include "Modeling/Repair/RepairMesh.h"
#include "Prepare/Failure.h"
#include "Weft/CompactMeshes.h"

namespace zoPRP {

hy::Reference<const zoWFT::Mesh> repairedMesh(const Model& model)
{
    const hy::Reference<hyGeom::CompactMesh> mesh = zoWFT::toCompactMesh(model.mesh.get());
    if (!hyModeling::repairMesh(*mesh))
        throw Failure(model.name + " cannot be repaired: its surface has only one side");
    // A repair that reports success can still leave no triangles, so emptiness is checked
    // separately.
    if (mesh->getTriangles().empty())
        throw Failure(model.name + " cannot be repaired: none of its triangles is sound");
    return zoWFT::fromCompactMesh(*mesh);
}

} // namespace zoPRP
