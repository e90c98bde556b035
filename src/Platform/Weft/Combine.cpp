/*
 * Joins bodies by appending their moved positions to one array and their triangles to another,
 * with the indices shifted to match.
 */
#include "Weft/Combine.h"

namespace zoWFT {

hy::Reference<Mesh> combineMeshes(const std::vector<PlacedMesh>& bodies)
{
    size_t vertexCount = 0;
    size_t triangleCount = 0;
    for (const PlacedMesh& body : bodies) {
        vertexCount += body.mesh->maxVertexID();
        triangleCount += body.mesh->maxTriangleID();
    }
    PositionAttribute positions;
    positions.reserve(vertexCount);
    std::vector<Triangle> triangles;
    triangles.reserve(triangleCount);

    for (const auto& [mesh, placement] : bodies) {
        // Taken before this body's positions are added: after a first body of 8 vertices, corner 0
        // of the second becomes 8.
        const auto base = VertexID(positions.size());
        // A negative determinant means a reflection, which turns the winding round, so (a, b, c)
        // is stored as (a, c, b).
        const bool mirrored = placement.determinant() < 0.0;
        for (const hyLinear::PointFlt& position : mesh->getPosition3f())
            positions.emplace_back(position * placement);
        for (const auto& [a, b, c] : mesh->triangleArray())
            triangles.push_back({base + a, base + (mirrored ? c : b), base + (mirrored ? b : c)});
    }
    return hy::make<Mesh>(std::move(positions), std::move(triangles));
}

} // namespace zoWFT
