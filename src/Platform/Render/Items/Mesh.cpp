/*
 * Turns compact meshes and triangle strips into flat index lists over vertex arrays that are
 * referred to, not copied. Both Mesh constructors fill the indices first and then measure the
 * bounds through them. The ray caster is built from the same indices, so what is picked matches
 * what is drawn.
 */
#include "Render/Items/Mesh.h"

#include "Shapes/Spatial/RayCaster.h"

#include <numeric>

namespace zoGR {
namespace {

using Indices = std::vector<uint32_t>;

template <class T>
VertexArrays::View viewOf(const std::vector<T>* array)
{
    // A missing array and an empty one give the same null view, so a caller needs only one test.
    if (!array || array->empty())
        return {};
    return {array->data(), array->size() * sizeof(T)};
}

template <class Corners>
void append(Indices& indices, const Corners& corners)
{
    indices.insert(indices.end(), corners.begin(), corners.end());
}

Indices pointIndices(const hyGeom::CompactMesh& mesh)
{
    Indices indices(mesh.getNumVertices());
    std::iota(indices.begin(), indices.end(), 0);
    return indices;
}

Indices lineIndices(const hyGeom::CompactMesh& mesh)
{
    Indices indices;
    for (const hyGeom::MeshLine& line : mesh.getLines())
        append(indices, line);

    // Strips lie end to end in one array, and the pointer moves on by each length. Lengths 3 and 2
    // over the points 0 1 2 3 4 give the segments 0-1, 1-2 and 3-4, with none between 2 and 3.
    const int* strip = mesh.getLineStripPoints().data();
    for (int length : mesh.getLineStripLengths()) {
        for (int i = 1; i < length; ++i)
            append(indices, std::array{strip[i - 1], strip[i]});
        strip += length;
    }

    // Reached when there are neither lines nor strips that give a segment. Shared edges are not
    // merged: the triangles 0 1 2 and 2 1 3 give six segments, with 1-2 and 2-1 among them.
    if (indices.empty()) {
        for (const auto& [a, b, c] : mesh.getTriangles())
            append(indices, std::array{a, b, b, c, c, a});
    }
    return indices;
}

Indices triangleIndices(const hyGeom::CompactMesh& mesh)
{
    Indices indices;
    indices.reserve(3 * mesh.getTriangles().size());
    for (const hyGeom::MeshTriangle& triangle : mesh.getTriangles())
        append(indices, triangle);
    return indices;
}

} // namespace

VertexArrays::VertexArrays(hy::Reference<const hyGeom::PointMesh> mesh)
    : VertexArrays(mesh, mesh->getVertices(), mesh->getNormals())
{
    // Assigned here because a delegating constructor cannot initialise members itself. With the
    // other constructor both stay null, and find() returns an empty view for them.
    m_uvs = &mesh->getUVs();
    m_colors = &mesh->getColors();
}

VertexArrays::VertexArrays(hy::Reference<const hyThread::ReferenceCount> owner,
                           const std::vector<hyGeom::MeshVertex>& positions,
                           const std::vector<hyLinear::VectorFlt>& normals)
    : m_owner(std::move(owner)), m_positions(positions), m_normals(normals)
{}

VertexArrays::View VertexArrays::find(std::string_view name) const
{
    using hyGeom::PointMesh;
    if (name == PointMesh::VerticesName)
        return viewOf(&m_positions);
    if (name == PointMesh::NormalsName)
        return viewOf(&m_normals);
    if (name == PointMesh::UVsName)
        return viewOf(m_uvs);
    return name == PointMesh::ColorsName ? viewOf(m_colors) : View();
}

Mesh::Mesh(hy::Reference<const hyGeom::CompactMesh> mesh, Primitive primitive)
    : m_primitive(primitive), m_vertices(hy::make<VertexArrays>(mesh)),
      m_indices(primitive == Primitive::Triangles ? triangleIndices(*mesh)
                : primitive == Primitive::Lines   ? lineIndices(*mesh)
                                                  : pointIndices(*mesh))
{
    measure();
}

Mesh::Mesh(hy::Reference<const VertexArrays> vertices, const hyGeom::MeshSequenceShort& strips)
    : m_primitive(Primitive::Triangles), m_vertices(std::move(vertices))
{
    strips.forEachTriangle(
        [&](const hyGeom::MeshTriangle& corners) { append(m_indices, corners); });
    measure();
}

Mesh::~Mesh() = default;

// Goes by the indices, so a vertex that no primitive uses does not widen the bounds. Each index
// must be less than the number of positions.
void Mesh::measure()
{
    for (uint32_t index : m_indices)
        m_bounds.include(m_vertices->positions()[index]);
}

const hyGeom::RayCaster& Mesh::rayCaster() const
{
    if (!m_rayCaster) {
        // Corner i belongs to triangle i / 3 at place i % 3, so index 7 is the middle corner of
        // triangle 2. This relies on a count that is a multiple of three, as triangle meshes have.
        std::vector<hyGeom::MeshTriangle> triangles(m_indices.size() / 3);
        for (size_t i = 0; i < m_indices.size(); ++i)
            triangles[i / 3][i % 3] = int(m_indices[i]);
        m_rayCaster = std::make_unique<hyGeom::RayCaster>(m_vertices->positions(), triangles);
    }
    return *m_rayCaster;
}

} // namespace zoGR
