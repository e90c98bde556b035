#include "Shapes/Mesh/InsideOutShells.h"

#include "Keel/Thread/ThreadPool.h"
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

// The arrays that the test reads, in place: meshes of either kind keep them alike but for the type
// of their corners.
template <class Index>
struct Arrays {
    const std::vector<MeshVertex>& vertices;
    const std::vector<std::array<Index, 3>>& triangles;
};

struct Shell {
    IndexSpan triangles;
    Range3d box;
    double volume = 0; // Negative when it faces inwards.

    bool facesInward() const { return volume < 0; }
};

// The corners as seen from a point.
template <class Index>
std::array<Vector, 3> cornersFrom(const Point& point, const Arrays<Index>& mesh, int triangle)
{
    const auto& [a, b, c] = mesh.triangles[triangle];
    return {mesh.vertices[a] - point, mesh.vertices[b] - point, mesh.vertices[c] - point};
}

// Runs of this many triangles are measured side by side, whichever shells they fall in.
constexpr int kTrianglesPerJob = 16384;

// Calls onTriangle(shell, entry) for each entry of the lists in one job's run, in order.
template <class OnTriangle>
void forEachInRun(const IndexLists& lists, size_t job, OnTriangle onTriangle)
{
    const int begin = int(job) * kTrianglesPerJob;
    const int end = std::min(int(lists.entries.size()), begin + kTrianglesPerJob);
    const auto after = std::upper_bound(lists.starts.begin(), lists.starts.end(), begin);
    int shell = int(after - lists.starts.begin()) - 1;
    for (int entry = begin; entry < end; ++entry) {
        while (lists.starts[shell + 1] <= entry)
            ++shell;
        onTriangle(shell, entry);
    }
}

// Each box grows and each volume is summed triangle by triangle in the shell's own order, as one
// pass would do it: the sign of a volume decides, so its sum must not depend on the jobs.
template <class Index>
std::vector<Shell> measure(const Arrays<Index>& mesh, const IndexLists& lists)
{
    std::vector<Shell> shells;
    for (int i = 0; i < lists.size(); ++i)
        shells.push_back({lists[i], {}});
    const size_t jobCount = lists.entries.size() / kTrianglesPerJob + 1;
    const auto& vertices = mesh.vertices;

    // A run's boxes of the shells that it touches, merged in the order of the runs.
    struct RunBoxes {
        int firstShell = 0;
        std::vector<Range3d> boxes;
    };
    std::vector<RunBoxes> runs(jobCount);
    hyUtil::ThreadPool::get().forEach(jobCount, [&](size_t job) {
        RunBoxes& run = runs[job];
        forEachInRun(lists, job, [&](int shell, int entry) {
            if (run.boxes.empty())
                run.firstShell = shell;
            run.boxes.resize(shell - run.firstShell + 1);
            for (const auto vertex : mesh.triangles[lists.entries[entry]])
                run.boxes.back().include(vertices[vertex]);
        });
    });
    for (const RunBoxes& run : runs) {
        for (size_t i = 0; i < run.boxes.size(); ++i)
            shells[run.firstShell + i].box.include(run.boxes[i]);
    }

    // From the shell's own middle, so that the sign holds for a shell with holes too.
    std::vector<double> volumes(lists.entries.size());
    hyUtil::ThreadPool::get().forEach(jobCount, [&](size_t job) {
        forEachInRun(lists, job, [&](int shell, int entry) {
            const auto [a, b, c] = cornersFrom(shells[shell].box.mid(), mesh, lists.entries[entry]);
            volumes[entry] = dot(a, cross(b, c)) / 6;
        });
    });
    for (int i = 0; i < lists.size(); ++i) {
        for (int entry = lists.starts[i]; entry < lists.starts[i + 1]; ++entry)
            shells[i].volume += volumes[entry];
    }
    return shells;
}

// Whether the shell covers more than half of all directions from the point, which forgives holes.
template <class Index>
bool surrounds(const Arrays<Index>& mesh, const Shell& shell, const Point& point)
{
    double solidAngle = 0;
    for (const int triangle : shell.triangles) {
        const auto [toA, toB, toC] = cornersFrom(point, mesh, triangle);
        const Normal a = toA, b = toB, c = toC;
        solidAngle += 2 * std::atan2(dot(a, cross(b, c)), 1 + dot(a, b) + dot(b, c) + dot(c, a));
    }
    return std::abs(solidAngle) > 2 * kPi;
}

template <class Index>
bool encloses(const Arrays<Index>& mesh, const Shell& outer, const Shell& inner)
{
    if (!outer.box.contains(inner.box))
        return false;
    const int stride = std::max(1, inner.triangles.size() / kEnclosureSamples);
    for (int i = 0; i < inner.triangles.size(); i += stride) {
        if (!surrounds(mesh, outer, mesh.vertices[mesh.triangles[inner.triangles[i]][0]]))
            return false;
    }
    return true;
}

template <class Index>
std::vector<int> insideOutTriangles(const Arrays<Index>& mesh, const MeshTriAdjTris& adjacency)
{
    const IndexLists triangleLists = meshShells(int(mesh.triangles.size()), adjacency);
    std::vector<Shell> shells = measure(mesh, triangleLists);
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

} // namespace

std::vector<int> meshInsideOutTriangles(const CompactMesh& mesh)
{
    return meshInsideOutTriangles(mesh, meshTriAdjTris(mesh));
}

std::vector<int> meshInsideOutTriangles(const CompactMesh& mesh, const MeshTriAdjTris& adjacency)
{
    return insideOutTriangles(Arrays<int>{mesh.getVertices(), mesh.getTriangles()}, adjacency);
}

std::vector<int> meshInsideOutTriangles(const std::vector<MeshVertex>& vertices,
                                        const std::vector<std::array<uint32_t, 3>>& triangles,
                                        const MeshTriAdjTris& adjacency)
{
    return insideOutTriangles(Arrays<uint32_t>{vertices, triangles}, adjacency);
}

} // namespace hyGeom
