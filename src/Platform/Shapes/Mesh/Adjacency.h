// What lies next to what in a triangle mesh. Each structure is a snapshot, built in linear time.
#pragma once

#include "Shapes/IndexSpan.h"
#include "Shapes/Mesh/CompactMesh.h"

#include <utility>
#include <vector>

namespace hyGeom {

// A list of indices for each of a number of items, all in one array.
struct IndexLists {
    std::vector<int> starts{0}; // One more than there are lists.
    std::vector<int> entries;

    int size() const { return int(starts.size()) - 1; }
    IndexSpan operator[](int item) const
    {
        return {entries.data() + starts[item], entries.data() + starts[item + 1]};
    }
    // Makes the next list of what was added to `entries` since the last one.
    void endList() { starts.push_back(int(entries.size())); }
};

// For each vertex, the triangles that use it, ascending.
using MeshAdjTris = IndexLists;
MeshAdjTris meshAdjTris(const CompactMesh& mesh);

// For each vertex, the other vertices of its triangles, ascending.
IndexLists meshAdjVertices(const CompactMesh& mesh, const MeshAdjTris& adjTris);

// The neighbours of a vertex in order around it, over the fan that holds its first triangle. True
// when they close a ring; otherwise the first and the last lie on the boundary.
bool meshAdjVerticesSorted(const CompactMesh& mesh, const MeshAdjTris& adjTris, int vertex,
                           std::vector<int>& neighbours);

// A side is edge e of triangle t, numbered 3t + e.
inline MeshLine meshSideVertices(const CompactMesh& mesh, int side)
{
    const MeshTriangle& triangle = mesh.getTriangles()[side / 3];
    return {triangle[side % 3], triangle[(side + 1) % 3]};
}

// For each distinct pair of joined vertices, the sides that lie on it, ascending.
IndexLists meshEdgeSides(const CompactMesh& mesh);

// The triangle across each side. Where more than two share an edge, each has the next as neighbour.
class MeshTriAdjTris {
public:
    static constexpr int kOpen = -1;

    explicit MeshTriAdjTris(const CompactMesh& mesh);
    // For a caller that has paired the sides already: by side, the side across it or kOpen.
    explicit MeshTriAdjTris(std::vector<int> oppositeSides)
        : m_oppositeSides(std::move(oppositeSides))
    {}

    int neighbour(int triangle, int edge) const
    {
        const int side = m_oppositeSides[3 * triangle + edge];
        return side == kOpen ? kOpen : side / 3;
    }
    int oppositeSide(int side) const { return m_oppositeSides[side]; }
    // Where the sides across a triangle's three lie, for a walk that fetches them early.
    const int& sidesOf(int triangle) const { return m_oppositeSides[3 * triangle]; }

private:
    std::vector<int> m_oppositeSides;
};

using MeshTriAdjTrisDynamic = MeshTriAdjTris;

inline MeshTriAdjTris meshTriAdjTris(const CompactMesh& mesh)
{
    return MeshTriAdjTris(mesh);
}

} // namespace hyGeom
