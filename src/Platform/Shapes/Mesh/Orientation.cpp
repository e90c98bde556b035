#include "Shapes/Mesh/Orientation.h"

#include <algorithm>

namespace hyGeom {
namespace {

bool runSameWay(const CompactMesh& mesh, int side, int oppositeSide)
{
    return meshSideVertices(mesh, side) == meshSideVertices(mesh, oppositeSide);
}

// Walks each shell breadth first, calling onStep(side, oppositeSide) where it enters a triangle.
template <class OnStep>
IndexLists walkShells(const CompactMesh& mesh, const MeshTriAdjTris& adjacency, OnStep onStep)
{
    IndexLists shells;
    std::vector<int>& queue = shells.entries;
    std::vector<bool> reached(mesh.getNumTriangles());
    for (int seed = 0; seed < mesh.getNumTriangles(); ++seed) {
        if (reached[seed])
            continue;
        reached[seed] = true;
        queue.push_back(seed);
        for (std::size_t next = queue.size() - 1; next < queue.size(); ++next) {
            for (int side = 3 * queue[next]; side < 3 * queue[next] + 3; ++side) {
                const int opposite = adjacency.oppositeSide(side);
                if (opposite == MeshTriAdjTris::kOpen || reached[opposite / 3])
                    continue;
                reached[opposite / 3] = true;
                queue.push_back(opposite / 3);
                onStep(side, opposite);
            }
        }
        shells.endList();
    }
    return shells;
}

bool isOrientedAfter(const CompactMesh& mesh, const MeshTriAdjTris& adjacency,
                     const std::vector<bool>& flips)
{
    for (int side = 0; side < 3 * mesh.getNumTriangles(); ++side) {
        const int opposite = adjacency.oppositeSide(side);
        if (opposite != MeshTriAdjTris::kOpen &&
            runSameWay(mesh, side, opposite) == (flips[side / 3] == flips[opposite / 3]))
            return false;
    }
    return true;
}

} // namespace

bool meshOriented(const CompactMesh& mesh, const MeshTriAdjTris& adjacency)
{
    return isOrientedAfter(mesh, adjacency, std::vector<bool>(mesh.getNumTriangles()));
}

bool meshMakeOriented(CompactMesh& mesh, const MeshTriAdjTris& adjacency)
{
    std::vector<bool> againstSeed(mesh.getNumTriangles());
    const IndexLists shells = walkShells(mesh, adjacency, [&](int side, int opposite) {
        againstSeed[opposite / 3] = againstSeed[side / 3] != runSameWay(mesh, side, opposite);
    });
    if (!isOrientedAfter(mesh, adjacency, againstSeed))
        return false;

    for (int i = 0; i < shells.size(); ++i) {
        const IndexSpan shell = shells[i];
        const auto numAgainst = std::count_if(shell.begin(), shell.end(),
                                              [&](int triangle) { return againstSeed[triangle]; });
        const bool seedIsOutvoted = 2 * numAgainst > shell.size();
        for (const int triangle : shell) {
            if (againstSeed[triangle] != seedIsOutvoted)
                std::swap(mesh.getTriangles()[triangle][1], mesh.getTriangles()[triangle][2]);
        }
    }
    return true;
}

IndexLists meshShells(const CompactMesh& mesh, const MeshTriAdjTris& adjacency)
{
    return walkShells(mesh, adjacency, [](int, int) {});
}

} // namespace hyGeom
