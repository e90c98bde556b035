#include "Shapes/Mesh/Orientation.h"

#include <algorithm>

namespace hyGeom {
namespace {

bool runSameWay(const CompactMesh& mesh, int side, int oppositeSide)
{
    return meshSideVertices(mesh, side) == meshSideVertices(mesh, oppositeSide);
}

// How far down the queue the sides of a triangle are fetched before it is entered: the walk
// jumps about a large mesh, and without this it mostly waits for memory.
constexpr std::size_t kTrianglesAhead = 16;

// Walks each shell breadth first, calling onStep(side, oppositeSide) where it enters a triangle.
template <class OnStep>
IndexLists walkShells(int numTriangles, const MeshTriAdjTris& adjacency, OnStep onStep)
{
    IndexLists shells;
    // Each triangle is queued once, so the queue is the shells end to end. Whether a side leads to
    // a triangle not yet reached is as good as random, so each is written and only those counted.
    std::vector<int>& queue = shells.entries;
    queue.resize(numTriangles + 1); // room for a last side that leads nowhere
    std::vector<bool> reached(numTriangles);
    std::size_t queued = 0;
    for (int seed = 0; seed < numTriangles; ++seed) {
        if (reached[seed])
            continue;
        reached[seed] = true;
        queue[queued++] = seed;
        for (std::size_t next = queued - 1; next < queued; ++next) {
            if (next + kTrianglesAhead < queued)
                __builtin_prefetch(&adjacency.sidesOf(queue[next + kTrianglesAhead]));
            for (int side = 3 * queue[next]; side < 3 * queue[next] + 3; ++side) {
                const int opposite = adjacency.oppositeSide(side);
                // An open side leads back to the seed, which is reached.
                const int across = opposite == MeshTriAdjTris::kOpen ? seed : opposite / 3;
                const bool enters = !reached[across];
                reached[across] = true;
                queue[queued] = across;
                queued += enters;
                if (enters)
                    onStep(side, opposite);
            }
        }
        shells.starts.push_back(int(queued));
    }
    queue.pop_back();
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
    const IndexLists shells =
        walkShells(mesh.getNumTriangles(), adjacency, [&](int side, int opposite) {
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
    return meshShells(mesh.getNumTriangles(), adjacency);
}

IndexLists meshShells(int numTriangles, const MeshTriAdjTris& adjacency)
{
    return walkShells(numTriangles, adjacency, [](int, int) {});
}

} // namespace hyGeom
