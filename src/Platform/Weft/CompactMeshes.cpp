/*
 * Converts triangle meshes to and from CompactMesh, and draws mesh edges as separate lines. Both
 * line functions go through addLine, which creates a mesh only when its first line arrives; that
 * is why a kind without edges stays null.
 */
#include "Weft/CompactMeshes.h"

namespace zoWFT {
namespace {

using hyGeom::CompactMesh;

void addLine(const Mesh& mesh, EdgeID edge, hy::Reference<CompactMesh>& lines)
{
    if (!lines)
        lines = hy::make<CompactMesh>();
    // Each line brings two vertices of its own, shared with no other line, so a mesh of n lines
    // has 2n vertices. The index is read before they are added.
    const int first = lines->getNumVertices();
    lines->getVertices().push_back(mesh.getPosition3f()[mesh.getEdgeV0(edge)]);
    lines->getVertices().push_back(mesh.getPosition3f()[mesh.getEdgeV1(edge)]);
    lines->getLines().push_back({first, first + 1});
}

template <class To, class From>
std::vector<To> convertTriangles(const std::vector<From>& triangles)
{
    using Index = typename To::value_type;
    // Only the index type changes; order and winding stay as they are.
    std::vector<To> converted;
    converted.reserve(triangles.size());
    for (const auto& [a, b, c] : triangles)
        converted.push_back({Index(a), Index(b), Index(c)});
    return converted;
}

} // namespace

hy::Reference<CompactMesh> toCompactMesh(const Mesh* mesh)
{
    return hy::make<CompactMesh>(mesh->getPosition3f(),
                                 convertTriangles<hyGeom::MeshTriangle>(mesh->triangleArray()));
}

hy::Reference<Mesh> fromCompactMesh(const CompactMesh& mesh)
{
    return hy::make<Mesh>(mesh.getVertices(), convertTriangles<Triangle>(mesh.getTriangles()));
}

CopyEdgesToCompactMesh::CopyEdgesToCompactMesh(const Mesh* mesh)
{
    for (uint32_t slot = 0; slot < 3 * mesh->maxTriangleID(); ++slot) {
        const EdgeID edge = EdgeID::fromSlot(slot);
        const EdgeID twin = mesh->findEdgeTwin(edge);
        if (!twin.isValid())
            addLine(*mesh, edge, boundary);
        else if (edge < twin)
            addLine(*mesh, edge, mesh->isEdgeHard(edge) ? hard : regular);
    }
}

void copyBoundaryToCompactMeshes(const Mesh* mesh, const Boundaries& boundaries, size_t i,
                                 std::vector<hy::Reference<CompactMesh>>& out, int maxVertices)
{
    out.clear();
    for (EdgeID edge : boundaries.boundary(i)) {
        // Lines are never split between meshes: with a limit of 5, a mesh takes two lines, as 4 +
        // 2 is more than 5. The limit must be at least 2 to be kept. The null entry added here is
        // filled at once by addLine.
        if (out.empty() || out.back()->getNumVertices() + 2 > maxVertices)
            out.emplace_back();
        addLine(*mesh, edge, out.back());
    }
}

} // namespace zoWFT
