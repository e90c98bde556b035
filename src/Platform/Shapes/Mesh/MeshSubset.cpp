/*
 * Both overloads build a new subset from renumbered copies of the old one's lists; they differ in
 * whether a vertex remap or the triangles' use of vertices decides which vertices stay.
 */
#include "Shapes/Mesh/MeshSubset.h"

#include "Keel/Containers.h"

namespace hyGeom {
namespace {

std::vector<int> renumbered(std::vector<int> indices, const Remap& remap)
{
    for (int& index : indices)
        index = remap[index];
    hy::erase(indices, Remap::kDeleted);
    return indices;
}

} // namespace

hy::Reference<MeshSubset> makeSubsetCompact(const CompactMesh& mesh, const MeshSubset& subset,
                                            const Remap& triangleRemap)
{
    std::vector<int> triangles = renumbered(subset.getTriangles(), triangleRemap);
    std::unordered_set<int> used;
    // The new triangle numbers index the mesh, so its triangle array must already be in the new
    // order, while its vertices still have the numbers that the subset uses.
    for (const int triangle : triangles)
        used.insert(mesh.getTriangles()[triangle].begin(), mesh.getTriangles()[triangle].end());

    std::vector<int> vertices = subset.getVertices();
    hy::eraseIf(vertices, [&](int vertex) { return used.count(vertex) == 0; });
    return hy::make<MeshSubset>(std::move(vertices), std::move(triangles));
}

hy::Reference<MeshSubset> makeSubsetCompact(const MeshSubset& subset, const Remap& vertexRemap,
                                            const Remap& triangleRemap)
{
    return hy::make<MeshSubset>(renumbered(subset.getVertices(), vertexRemap),
                                renumbered(subset.getTriangles(), triangleRemap));
}

} // namespace hyGeom
