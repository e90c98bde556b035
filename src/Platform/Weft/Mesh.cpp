/*
 * Validates and bounds the mesh once, then answers neighbour queries from members built on first
 * use. Each is built from the mesh itself and may ask for another, but two must never need each
 * other, because Lazy holds its mutex while constructing.
 */
#include "Weft/Mesh.h"

#include "Weft/EdgeTwins.h"
#include "Weft/VertexRings.h"

#include <algorithm>
#include <stdexcept>

namespace zoWFT {

Mesh::Mesh(PositionAttribute positions, std::vector<Triangle> triangles)
    : m_positions(std::move(positions)), m_triangles(std::move(triangles))
{
    for (const Triangle& triangle : m_triangles) {
        // Ids are unsigned, so checking the highest covers all three; later lookups index without
        // a check.
        if (!isVertexValid(std::max({triangle[0], triangle[1], triangle[2]})))
            throw std::invalid_argument("A triangle names a vertex that the mesh does not have");
    }
    for (const hyLinear::PointFlt& position : m_positions)
        m_bounds.include(hyLinear::Point(position));
}

// Defined here because the header only declares EdgeTwins and VertexRings, which the Lazy members
// must delete.
Mesh::~Mesh() = default;

const NormalAttribute& Mesh::getNormal3f() const
{
    return m_normals.get(*this);
}

const EdgeTwins& Mesh::edgeTwins() const
{
    return m_twins.get(*this);
}

const MeshDefects& Mesh::defects() const
{
    return m_defects.get(*this);
}

EdgeID Mesh::findFaceEdge(FaceID face, VertexID vertex) const
{
    for (uint32_t corner = 0; corner < 3; ++corner) {
        if (getFaceVertices(face)[corner] == vertex)
            return {face, corner};
    }
    return {};
}

EdgeID Mesh::findEdgeTwin(EdgeID edge) const
{
    return edgeTwins().twin(edge);
}

FaceSpan Mesh::getVertex1Ring(VertexID vertex) const
{
    return m_rings.get(*this).ring(vertex);
}

bool Mesh::isVertexBoundary(VertexID vertex) const
{
    const FaceSpan ring = getVertex1Ring(vertex);
    // Testing only leaving edges suffices for an open fan: of its two twinless edges, one leaves
    // the vertex.
    return std::any_of(ring.begin(), ring.end(), [&](FaceID face) {
        return !findEdgeTwin(findFaceEdge(face, vertex)).isValid();
    });
}

bool Mesh::isVertexNonManifold(VertexID vertex) const
{
    const std::vector<VertexID>& vertices = defects().nonManifoldVertices;
    return std::binary_search(vertices.begin(), vertices.end(), vertex);
}

VertexType Mesh::getVertexType(VertexID vertex) const
{
    const FaceSpan ring = getVertex1Ring(vertex);
    // A hard edge has a twin, so only the face in which it leaves the vertex counts it.
    const auto hardEdges = std::count_if(ring.begin(), ring.end(), [&](FaceID face) {
        return isEdgeHard(findFaceEdge(face, vertex));
    });
    return hardEdges < int(VertexType::Corner) ? VertexType(hardEdges) : VertexType::Corner;
}

} // namespace zoWFT
