/*
 * Derives each measure from the vertex positions on every call and stores nothing. Normals and
 * volume both come from cross products of triangle corners, so their signs follow the winding.
 */
#include "Weft/Measures.h"

#include "Keel/Thread/ThreadPool.h"

#include <algorithm>

namespace zoWFT {

using namespace hyLinear;

NormalFlt triangleNormal(const Mesh* mesh, const PositionAttribute& positions, FaceID face)
{
    const auto [a, b, c] = mesh->getFaceVertices(face);
    const Point origin = positions[a];
    return NormalFlt(Normal(cross(Point(positions[b]) - origin, Point(positions[c]) - origin)));
}

std::vector<NormalFlt> triangleNormals(const Mesh* mesh)
{
    std::vector<NormalFlt> normals;
    normals.reserve(mesh->maxTriangleID());
    // Ids rise by two, so entry 3 belongs to face 6.
    for (FaceID face : mesh->triangles())
        normals.push_back(triangleNormal(mesh, mesh->getPosition3f(), face));
    return normals;
}

float vertexDistance2(const Mesh* mesh, VertexID a, VertexID b)
{
    return distance2(mesh->getPosition3f()[a], mesh->getPosition3f()[b]);
}

float edgeLength(const Mesh* mesh, EdgeID edge)
{
    return std::sqrt(vertexDistance2(mesh, mesh->getEdgeV0(edge), mesh->getEdgeV1(edge)));
}

hyLinear::Range3d placedBounds(const Mesh* mesh, const hyLinear::AffineMatrix& placement)
{
    // Runs of this many vertices are bounded side by side.
    constexpr size_t kVerticesPerJob = 16384;
    const PositionAttribute& positions = mesh->getPosition3f();
    // The extra run takes the remainder: 40000 vertices make three runs, the last with 7232. Each
    // job writes only its own box, so no lock is needed.
    std::vector<Range3d> boxes(positions.size() / kVerticesPerJob + 1);
    hyUtil::ThreadPool::get().forEach(boxes.size(), [&](size_t job) {
        const size_t end = std::min(positions.size(), (job + 1) * kVerticesPerJob);
        for (size_t vertex = job * kVerticesPerJob; vertex < end; ++vertex)
            boxes[job].include(positions[vertex] * placement);
    });
    // In the order of the runs, so that of a 0 and a -0 the first one stays, as in one pass.
    Range3d box;
    for (const Range3d& run : boxes)
        box.include(run);
    return box;
}

double signedVolume(const Mesh* mesh)
{
    // For a closed mesh any reference point gives the same volume; a central one keeps the arms
    // short and loses less to rounding.
    const Point centre = mesh->getBoundingBox().mid();
    const auto arm = [&](VertexID vertex) { return Point(mesh->getPosition3f()[vertex]) - centre; };
    double sum = 0.0;
    for (const auto& [a, b, c] : mesh->triangleArray())
        sum += dot(arm(a), cross(arm(b), arm(c)));
    // Each term is six times a signed tetrahedron volume. A unit cube has twelve terms of 0.5,
    // which sum to 6 and give 1.
    return sum / 6.0;
}

} // namespace zoWFT
