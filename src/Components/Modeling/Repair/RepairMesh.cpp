/*
 * Heals the mesh through a MeshSubsetHeal that is given three empty lists, then reverses the
 * triangles that meshInsideOutTriangles reports.
 */
#include "Modeling/Repair/RepairMesh.h"

#include "Modeling/Repair/MeshSubsetHeal.h"
#include "Shapes/Mesh/InsideOutShells.h"

using namespace hyGeom;

namespace hyModeling {

bool repairMesh(CompactMesh& mesh)
{
    std::vector<hy::Reference<MeshSubset>> noSubsets;
    std::vector<MeshSubsetHeal::UVList> noUVs;
    std::vector<hyString::IString> noNames;
    if (!MeshSubsetHeal(mesh, noSubsets, noUVs, noNames).heal(false))
        return false;
    const std::vector<int> insideOut = meshInsideOutTriangles(mesh);
    // Swapping two of the three corners reverses the winding, and with it the side the triangle
    // faces.
    for (const int triangle : insideOut)
        std::swap(mesh.getTriangles()[triangle][1], mesh.getTriangles()[triangle][2]);
    if (!insideOut.empty())
        mesh.modified(MeshModification::Topology);
    return true;
}

} // namespace hyModeling
