#include "Weft/MeshDefects.h"

#include "Keel/Thread/ThreadPool.h"
#include "Shapes/Mesh/InsideOutShells.h"
#include "Weft/EdgeTwins.h"
#include "Weft/Mesh.h"

#include <algorithm>

namespace zoWFT {
namespace {

// Below this, handing work to another thread costs more than it saves.
constexpr uint32_t kTrianglesToShare = 16384;

std::vector<VertexID> findVerticesWithSeveralFans(const Mesh& mesh)
{
    const EdgeTwins& twins = mesh.edgeTwins();
    const uint32_t slotCount = 3 * mesh.maxTriangleID();
    std::vector<bool> walked(slotCount);
    std::vector<int> fanEnds(mesh.maxVertexID()); // two for each fan
    const auto walkFanFrom = [&](EdgeID spoke) {
        fanEnds[mesh.getEdgeV0(spoke)] += 2;
        for (; spoke.isValid() && !walked[spoke.slot()]; spoke = twins.twin(spoke.previous()))
            walked[spoke.slot()] = true;
    };

    // Open fans come first, each from its start; what is left are closed ones.
    for (uint32_t slot = 0; slot < slotCount; ++slot) {
        const EdgeID edge = EdgeID::fromSlot(slot);
        if (twins.kind(edge) != EdgeKind::Paired)
            walkFanFrom(edge);
        // A walk stops at a miswound edge, but the surface goes on.
        if (twins.kind(edge) == EdgeKind::Miswound) {
            --fanEnds[mesh.getEdgeV0(edge)];
            --fanEnds[mesh.getEdgeV1(edge)];
        }
    }
    for (uint32_t slot = 0; slot < slotCount; ++slot) {
        if (!walked[slot])
            walkFanFrom(EdgeID::fromSlot(slot));
    }

    std::vector<VertexID> vertices;
    for (VertexID vertex : mesh.vertices()) {
        if (fanEnds[vertex] > 2)
            vertices.push_back(vertex);
    }
    return vertices;
}

// Calls onRun(begin, end) for runs of triangle indices, side by side.
template <class OnRun>
void forEachRun(const Mesh& mesh, OnRun onRun)
{
    const uint32_t count = mesh.maxTriangleID();
    hyUtil::ThreadPool::get().forEach(count / kTrianglesToShare + 1, [&](size_t job) {
        const auto begin = uint32_t(job * kTrianglesToShare);
        onRun(begin, std::min(count, begin + kTrianglesToShare));
    });
}

// The adjacency that the inside-out test would otherwise find again, read from the pairs: the same
// as long as every edge is paired.
hyGeom::MeshTriAdjTris adjacencyOf(const Mesh& mesh)
{
    const EdgeTwins& twins = mesh.edgeTwins();
    std::vector<int> opposite(3 * mesh.maxTriangleID());
    forEachRun(mesh, [&](uint32_t begin, uint32_t end) {
        for (uint32_t slot = 3 * begin; slot < 3 * end; ++slot) {
            const EdgeID twin = twins.twin(EdgeID::fromSlot(slot));
            opposite[slot] = twin.isValid() ? int(twin.slot()) : hyGeom::MeshTriAdjTris::kOpen;
        }
    });
    return hyGeom::MeshTriAdjTris(std::move(opposite));
}

// The edge faults of a run of triangles.
struct EdgeFaults {
    size_t openEdges = 0;
    size_t miswoundEdges = 0;
    size_t nonManifoldEdges = 0;
    size_t problemFaces = 0;
};

// Everything but the fans.
void findFaultyEdgesAndBodies(const Mesh& mesh, MeshDefects& defects)
{
    const EdgeTwins& twins = mesh.edgeTwins();
    const auto isProblem = [&](uint32_t index) {
        for (uint32_t edge = 0; edge < 3; ++edge) {
            const EdgeKind kind = twins.kind({triangleID(index), edge});
            if (kind == EdgeKind::Miswound || kind == EdgeKind::NonManifold)
                return true;
        }
        return false;
    };
    std::vector<EdgeFaults> runs(mesh.maxTriangleID() / kTrianglesToShare + 1);
    forEachRun(mesh, [&](uint32_t begin, uint32_t end) {
        EdgeFaults& run = runs[begin / kTrianglesToShare];
        for (uint32_t index = begin; index < end; ++index) {
            for (uint32_t edge = 0; edge < 3; ++edge) {
                const EdgeKind kind = twins.kind({triangleID(index), edge});
                run.openEdges += kind == EdgeKind::Open;
                run.miswoundEdges += kind == EdgeKind::Miswound;
                run.nonManifoldEdges += kind == EdgeKind::NonManifold;
            }
            run.problemFaces += isProblem(index);
        }
    });
    // Each run's faces go where the runs before leave off, so that the faces come by rising id.
    // They are counted first, and written in place: a mesh of faulty faces holds them only once.
    std::vector<size_t> firstProblems{0}; // by run
    for (const EdgeFaults& run : runs) {
        defects.openEdges += run.openEdges;
        defects.miswoundEdges += run.miswoundEdges;
        defects.nonManifoldEdges += run.nonManifoldEdges;
        firstProblems.push_back(firstProblems.back() + run.problemFaces);
    }
    defects.problemFaces.resize(firstProblems.back());
    forEachRun(mesh, [&](uint32_t begin, uint32_t end) {
        auto face = defects.problemFaces.begin() + firstProblems[begin / kTrianglesToShare];
        for (uint32_t index = begin; index < end; ++index) {
            if (isProblem(index))
                *face++ = triangleID(index);
        }
    });
    // Body by body: a small body turned inside out beside large ones would vanish from the slices.
    defects.insideOut = defects.openEdges == 0 && defects.problemFaces.empty() &&
                        !hyGeom::meshInsideOutTriangles(mesh.getPosition3f(), mesh.triangleArray(),
                                                        adjacencyOf(mesh))
                             .empty();
}

} // namespace

MeshDefects::MeshDefects(const Mesh& mesh)
{
    // The fans are walked beside the rest, which does not need them, where that pays.
    const auto& pool = mesh.maxTriangleID() < kTrianglesToShare
                           ? hyUtil::ThreadPool::getSingleThreadedPool()
                           : hyUtil::ThreadPool::get();
    mesh.edgeTwins(); // both jobs read the twins, so they are built first, in parallel
    pool.forEach(2, [&](size_t job) {
        if (job == 0)
            nonManifoldVertices = findVerticesWithSeveralFans(mesh);
        else
            findFaultyEdgesAndBodies(mesh, *this);
    });
}

std::vector<std::string> MeshDefects::names() const
{
    const std::pair<bool, const char*> kinds[] = {
        {openEdges > 0, "holes"},
        {miswoundEdges > 0, "triangles facing against their neighbours"},
        {nonManifoldEdges > 0, "edges of more than two triangles"},
        {!nonManifoldVertices.empty(), "corners where surfaces touch"},
        {insideOut, "a body inside out"}};
    std::vector<std::string> names;
    for (const auto& [present, name] : kinds) {
        if (present)
            names.push_back(name);
    }
    return names;
}

} // namespace zoWFT
