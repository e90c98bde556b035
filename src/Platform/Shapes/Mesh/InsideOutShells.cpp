#include "Shapes/Mesh/InsideOutShells.h"

#include "Shapes/Mesh/Orientation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

using namespace hyLinear;

namespace hyGeom {
namespace {

// How many points of a shell must lie in another for it to count as enclosed.
constexpr int kEnclosureSamples = 8;

struct Shell {
    IndexSpan triangles;
    Range3d box;
    double volume = 0; // Negative when it faces inwards.

    bool facesInward() const { return volume < 0; }
};

// The corners as seen from a point.
std::array<Vector, 3> cornersFrom(const Point& point, const CompactMesh& mesh, int triangle)
{
    const auto& [a, b, c] = mesh.getTriangles()[triangle];
    return {mesh.getVertices()[a] - point, mesh.getVertices()[b] - point,
            mesh.getVertices()[c] - point};
}

Shell measure(const CompactMesh& mesh, const IndexSpan& triangles)
{
    Shell shell{triangles, {}};
    for (const int triangle : triangles) {
        for (const int vertex : mesh.getTriangles()[triangle])
            shell.box.include(mesh.getVertices()[vertex]);
    }
    // From the shell's own middle, so that the sign holds for a shell with holes too.
    for (const int triangle : triangles) {
        const auto [a, b, c] = cornersFrom(shell.box.mid(), mesh, triangle);
        shell.volume += dot(a, cross(b, c)) / 6;
    }
    return shell;
}

// Whether the shell covers more than half of all directions from the point, which forgives holes.
bool surrounds(const CompactMesh& mesh, const Shell& shell, const Point& point)
{
    double solidAngle = 0;
    for (const int triangle : shell.triangles) {
        const auto [toA, toB, toC] = cornersFrom(point, mesh, triangle);
        const Normal a = toA, b = toB, c = toC;
        solidAngle += 2 * std::atan2(dot(a, cross(b, c)), 1 + dot(a, b) + dot(b, c) + dot(c, a));
    }
    return std::abs(solidAngle) > 2 * kPi;
}

bool encloses(const CompactMesh& mesh, const Shell& outer, const Shell& inner)
{
    if (!outer.box.contains(inner.box))
        return false;
    const int stride = std::max(1, inner.triangles.size() / kEnclosureSamples);
    for (int i = 0; i < inner.triangles.size(); i += stride) {
        if (!surrounds(mesh, outer, mesh.getVertices()[mesh.getTriangles()[inner.triangles[i]][0]]))
            return false;
    }
    return true;
}

} // namespace

std::vector<int> meshInsideOutTriangles(const CompactMesh& mesh)
{
    return meshInsideOutTriangles(mesh, meshTriAdjTris(mesh));
}

std::vector<int> meshInsideOutTriangles(const CompactMesh& mesh, const MeshTriAdjTris& adjacency)
{
    const IndexLists triangleLists = meshShells(mesh, adjacency);
    std::vector<Shell> shells;
    for (int i = 0; i < triangleLists.size(); ++i)
        shells.push_back(measure(mesh, triangleLists[i]));
    std::vector<int> triangles;
    if (std::none_of(shells.begin(), shells.end(), std::mem_fn(&Shell::facesInward)))
        return triangles;

    // Largest first, so that the search ends at the outermost shell around each, or at itself.
    std::stable_sort(shells.begin(), shells.end(), [](const Shell& a, const Shell& b) {
        return std::abs(a.volume) > std::abs(b.volume);
    });
    for (auto shell = shells.begin(); shell != shells.end(); ++shell) {
        const auto outermost = std::find_if(shells.begin(), shell, [&](const Shell& outer) {
            return encloses(mesh, outer, *shell);
        });
        if (outermost->facesInward())
            triangles.insert(triangles.end(), shell->triangles.begin(), shell->triangles.end());
    }
    return triangles;
}

} // namespace hyGeom
