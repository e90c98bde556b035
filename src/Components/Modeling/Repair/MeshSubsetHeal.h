// Repairs, in place, a triangle mesh whose triangles are grouped into named subsets. It neither
// welds vertices nor fills holes. Each step is timed and reported on the application's output.
#pragma once

#include "Keel/String.h"
#include "Shapes/Mesh/Adjacency.h"
#include "Shapes/Mesh/MeshSubset.h"

namespace hyModeling {

class MeshSubsetHeal {
public:
    // Parallel to a subset's vertex list, or empty when the subset has no texture coordinates.
    using UVList = std::vector<hyLinear::Point2Flt>;

    // The three lists have one entry for each subset, and stay so. All four remain the caller's.
    MeshSubsetHeal(hyGeom::CompactMesh& mesh,
                   std::vector<hy::Reference<hyGeom::MeshSubset>>& subsets,
                   std::vector<UVList>& uvs, std::vector<hyString::IString>& names);

    // Removes duplicate and degenerate triangles, those around non-manifold edges, empty subsets
    // and unused vertices, and makes the winding consistent. On request, a subset of one or two
    // triangles goes to the neighbours that surround it. False when a surface has only one side;
    // the bad triangles are gone by then, and nothing else is done.
    bool heal(bool mergeMicroSubsets);

private:
    void removeBadTriangles();
    void deleteTriangles(const hyGeom::BitVector& doomed);
    std::vector<int> findEmptySubsets() const;
    void deleteSubsets(const std::vector<int>& list);
    bool orientTriangles();
    void removeUnusedVertices();
    void replaceSubset(int index, hy::Reference<hyGeom::MeshSubset> replacement,
                       const hyGeom::Remap& vertexRemap);
    int mergeAllMicroSubsets();
    std::vector<int> mergeMicroSubsets(const hyGeom::MeshTriAdjTris& adjacency);
    void absorb(int receiver, const std::vector<int>& donors);

    hyGeom::CompactMesh& m_mesh;
    std::vector<hy::Reference<hyGeom::MeshSubset>>& m_subsets;
    std::vector<UVList>& m_uvs;
    std::vector<hyString::IString>& m_names;
};

} // namespace hyModeling
