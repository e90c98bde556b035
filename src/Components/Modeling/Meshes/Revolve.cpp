/*
 * Sweeps a closed profile around the z axis in equal steps. Both entry points turn profile points
 * into rings through addRing and then join neighbouring rings, one with quads and the other with
 * triangles and poles. The pole version first has SplitPolyline cut the profile at the axis,
 * meshes each piece on its own, and concatenates the results.
 */
#include "Modeling/Meshes/Revolve.h"

#include "Modeling/Meshes/SplitPolyline.h"
#include "Shapes/Mesh/Operations.h"

#include <algorithm>
#include <deque>

using namespace hyGeom;
using namespace hyLinear;

namespace hyModeling {
namespace {

// Two steps, at 0 and 180 degrees, would lay the whole surface flat in one plane.
constexpr int kMinSteps = 3;

// The vertices that one profile point became: a ring, or a single pole.
struct Ring {
    int first;
    int size;

    bool isPole() const { return size == 1; }
    // Wraps, so step `size` is the first vertex again and closes the seam. A pole gives its one
    // vertex for every step.
    int operator[](int step) const { return first + step % size; }
};

Ring addRing(CompactMesh& mesh, const Point2& point, int size)
{
    const Ring ring{mesh.getNumVertices(), size};
    for (int step = 0; step < size; ++step) {
        const double angle = toRadians(double(step) / size * 360);
        mesh.getVertices().emplace_back(point.x * std::cos(angle), point.x * std::sin(angle),
                                        point.y);
    }
    return ring;
}

CompactMesh revolvePiece(const SplitPolyline::Piece& piece, int steps)
{
    CompactMesh mesh;
    std::vector<Ring> rings;
    for (const Point2& point : piece.points)
        rings.push_back(addRing(mesh, point, point.x == 0 ? 1 : steps));
    // A closed piece, or one with a single pole, returns to its first ring. The ring is listed
    // twice, but its vertices exist once.
    if (!piece.endsOnAxis)
        rings.push_back(rings.front());

    std::vector<MeshTriangle>& triangles = mesh.getTriangles();
    for (std::size_t i = 1; i < rings.size(); ++i) {
        const Ring from = rings[i - 1], to = rings[i];
        for (int k = 0; k < steps; ++k) {
            // Between two rings both triangles are made, next to a pole just one, and between two
            // poles none.
            if (!to.isPole())
                triangles.push_back({from[k + 1], to[k + 1], to[k]});
            if (from.isPole())
                continue;
            if (!to.isPole())
                triangles.push_back({from[k], from[k + 1], to[k]});
            else if (piece.endsOnAxis)
                triangles.push_back({to[k], from[k], from[k + 1]});
            else
                triangles.push_back({from[k + 1], to[k], from[k]});
        }
    }
    return mesh;
}

} // namespace

hy::Reference<CompactMesh> polylineRevolve(const Polyline2d& profile, int steps)
{
    steps = std::max(steps, kMinSteps);
    auto mesh = hy::make<CompactMesh>();
    std::vector<Ring> rings;
    for (const Point2& point : profile.getPoints())
        rings.push_back(addRing(*mesh, point, steps));

    std::vector<int>& corners = mesh->getPolygonPoints();
    for (int k = 0; k < steps; ++k) {
        for (std::size_t i = 0; i < rings.size(); ++i) {
            const Ring from = rings[i], to = rings[(i + 1) % rings.size()];
            corners.insert(corners.end(), {from[k + 1], to[k + 1], to[k], from[k]});
            mesh->getPolygonSizes().push_back(4);
        }
    }
    return mesh;
}

hy::Reference<CompactMesh> polylineWithPointsOnAxisRevolve(const Polyline2d& profile, int steps)
{
    // This is the tolerance by which SplitPolyline moves points to the axis, so past this check
    // some point keeps a radius.
    if (profile.getBoundingBox().max.x < epsilonTolFlt)
        return nullptr;

    const std::vector<SplitPolyline::Piece> pieces = SplitPolyline(profile).split();
    // A deque that grows at its end leaves the earlier elements in place, so references to them
    // stay valid until the meshes are joined.
    std::deque<CompactMesh> meshes;
    MeshArrangement arrangement;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // For instance two poles with no ring between them, which sweep no surface.
        if (pieces[i].points.size() < 3)
            continue;
        CompactMesh& mesh =
            meshes.emplace_back(revolvePiece(pieces[i], std::max(steps, kMinSteps)));
        if (i > 0)
            meshReverseWinding(mesh);
        addMeshToArrangement(arrangement, mesh);
    }

    auto joined = hy::make<CompactMesh>();
    meshConcatenate(arrangement, *joined);
    return joined;
}

} // namespace hyModeling
