/*
 * Fills and exchanges a mesh's arrays, and brings derived data back in step after an edit.
 */
#include "Shapes/Mesh/CompactMesh.h"

#include "Shapes/Mesh/Operations.h"

namespace hyGeom {

CompactMesh::CompactMesh(std::vector<MeshVertex> vertices, std::vector<MeshTriangle> triangles)
{
    getVertices() = std::move(vertices);
    getTriangles() = std::move(triangles);
}

void CompactMesh::resizeLineStripArrays(int numPoints, int numStrips)
{
    m_curves.stripPoints.resize(numPoints);
    m_curves.stripLengths.resize(numStrips);
}

void CompactMesh::addLineStrip(const std::vector<int>& points)
{
    // Both arrays must grow together: strips of 5 and 2 points make 7 points and the lengths {5,
    // 2}.
    m_curves.stripPoints.insert(m_curves.stripPoints.end(), points.begin(), points.end());
    m_curves.stripLengths.push_back(int(points.size()));
}

void CompactMesh::swap(CompactMesh& other)
{
    swapVertices(other);
    std::swap(m_faces, other.m_faces);
    std::swap(m_curves, other.m_curves);
}

void CompactMesh::modified(MeshModification modification)
{
    if (modification == MeshModification::Topology)
        m_faces.strips.clear();
    if (hasNormals())
        meshComputeNormals(*this);
    if (!m_faces.triangleNormals.empty())
        meshComputeTriangleNormals(*this);
    // Advanced last, so that the new number stands for arrays whose normals are already
    // recomputed.
    ++m_revision;
}

} // namespace hyGeom
