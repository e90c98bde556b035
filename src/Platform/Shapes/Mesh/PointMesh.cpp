/*
 * Changes the vertex arrays in step, so that a resize, a compaction or a swap leaves each optional
 * array empty or as long as the positions.
 */
#include "Shapes/Mesh/PointMesh.h"

#include "Shapes/Mesh/Remap.h"

namespace hyGeom {

// Empty arrays are skipped, since resizing one would make the mesh appear to have it.
template <class Visit>
void PointMesh::forEachOptionalArray(Visit visit)
{
    if (hasNormals())
        visit(m_normals);
    if (hasUVs())
        visit(m_uvs);
    if (hasColors())
        visit(m_colors);
}

// Resizing to 0 also empties the optional arrays, so a later growth brings back only the
// positions.
void PointMesh::resizeVertexArray(int count)
{
    m_vertices.resize(count);
    forEachOptionalArray([&](auto& array) { array.resize(count); });
}

void PointMesh::compactVertices(const Remap& remap)
{
    remap.compact(m_vertices);
    forEachOptionalArray([&](auto& array) { remap.compact(array); });
}

BoundingBox PointMesh::getBoundingBox() const
{
    BoundingBox box;
    for (const MeshVertex& vertex : m_vertices)
        box.extend(vertex);
    return box;
}

void PointMesh::swapVertices(PointMesh& other)
{
    m_vertices.swap(other.m_vertices);
    m_normals.swap(other.m_normals);
    m_uvs.swap(other.m_uvs);
    m_colors.swap(other.m_colors);
}

} // namespace hyGeom
