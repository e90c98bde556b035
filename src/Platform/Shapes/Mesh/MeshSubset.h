// A group of a mesh's triangles and vertices, such as those of one material. A subset never
// changes: operations replace it by a new one.
#pragma once

#include "Shapes/Mesh/CompactMesh.h"
#include "Shapes/Mesh/Remap.h"

namespace hyGeom {

class MeshSubset : public hy::ReferenceCount {
public:
    MeshSubset(std::vector<int> vertices, std::vector<int> triangles)
        : m_vertices(std::move(vertices)), m_triangles(std::move(triangles))
    {}

    const std::vector<int>& getVertices() const { return m_vertices; }
    const std::vector<int>& getTriangles() const { return m_triangles; }
    int getNumVertices() const { return int(m_vertices.size()); }
    int getNumTriangles() const { return int(m_triangles.size()); }

private:
    std::vector<int> m_vertices;
    std::vector<int> m_triangles;
};

// The subset after the mesh's triangles have been renumbered. Of its vertices it keeps, in their
// order, those that its remaining triangles use.
hy::Reference<MeshSubset> makeSubsetCompact(const CompactMesh& mesh, const MeshSubset& subset,
                                            const Remap& triangleRemap);

// The subset with both lists renumbered and the deleted entries dropped.
hy::Reference<MeshSubset> makeSubsetCompact(const MeshSubset& subset, const Remap& vertexRemap,
                                            const Remap& triangleRemap);

} // namespace hyGeom
