/*
 * Derives neighbour tables from a mesh's triangle indices, without changing the mesh. Most of the
 * work starts from sides sorted by one of their vertices: dividing a side by 3 gives its triangle,
 * and grouping sides by both ends gives the edges, which the constructor at the end links across.
 * The functions that take a MeshAdjTris need the one built from the same mesh in its present
 * state, as they index both together.
 */
#include "Shapes/Mesh/Adjacency.h"

#include <algorithm>
#include <numeric>

namespace hyGeom {
namespace {

// A counting sort of the sides by a vertex of each.
template <class VertexOf>
IndexLists sidesByVertex(const CompactMesh& mesh, VertexOf vertexOf)
{
    const int numSides = 3 * mesh.getNumTriangles();
    IndexLists lists{std::vector<int>(mesh.getNumVertices() + 1), std::vector<int>(numSides)};
    for (int side = 0; side < numSides; ++side)
        ++lists.starts[vertexOf(meshSideVertices(mesh, side))];
    // Each start now holds the end of its vertex's list, and the extra last one the total. Counts
    // 2, 1, 0 become 2, 3, 3, 3, which the next loop steps down to 0, 2, 3, 3.
    std::partial_sum(lists.starts.begin(), lists.starts.end(), lists.starts.begin());
    // Lists are filled from their ends, so going backwards leaves each one ascending.
    for (int side = numSides - 1; side >= 0; --side)
        lists.entries[--lists.starts[vertexOf(meshSideVertices(mesh, side))]] = side;
    return lists;
}

MeshLine edgeOpposite(const MeshTriangle& triangle, int vertex)
{
    // Going on cyclically from the vertex keeps the triangle's winding: 5 in {3, 5, 8} gives {8,
    // 3}.
    const auto corner = std::find(triangle.begin(), triangle.end(), vertex) - triangle.begin();
    return {triangle[(corner + 1) % 3], triangle[(corner + 2) % 3]};
}

// Lengthens the chain at its back by the edges that continue it, whichever way they point, and
// takes those edges from the list. Stops when the chain has come back to its front.
void extendChain(std::vector<int>& chain, std::vector<MeshLine>& edges)
{
    while (chain.front() != chain.back()) {
        const int tip = chain.back();
        const auto next = std::find_if(edges.begin(), edges.end(), [&](const MeshLine& edge) {
            return edge[0] == tip || edge[1] == tip;
        });
        if (next == edges.end())
            return;
        // Read the edge before erasing it, as the erase invalidates `next`. Each edge is used
        // once, so the loop ends.
        chain.push_back((*next)[0] == tip ? (*next)[1] : (*next)[0]);
        edges.erase(next);
    }
}

} // namespace

MeshAdjTris meshAdjTris(const CompactMesh& mesh)
{
    // Each corner starts exactly one side, so a triangle is entered once for each of its corners.
    IndexLists lists = sidesByVertex(mesh, [](const MeshLine& ends) { return ends[0]; });
    for (int& entry : lists.entries)
        entry /= 3;
    return lists;
}

IndexLists meshAdjVertices(const CompactMesh& mesh, const MeshAdjTris& adjTris)
{
    IndexLists lists;
    std::vector<int>& entries = lists.entries;
    for (int vertex = 0; vertex < adjTris.size(); ++vertex) {
        for (const int triangle : adjTris[vertex]) {
            for (const int corner : mesh.getTriangles()[triangle]) {
                if (corner != vertex)
                    entries.push_back(corner);
            }
        }
        // The list is not ended yet, so the last start marks where this vertex's entries begin;
        // earlier lists stay untouched. Duplicates are usual, as two triangles that share an edge
        // at the vertex both add its far end.
        const auto first = entries.begin() + lists.starts.back();
        std::sort(first, entries.end());
        entries.erase(std::unique(first, entries.end()), entries.end());
        lists.endList();
    }
    return lists;
}

bool meshAdjVerticesSorted(const CompactMesh& mesh, const MeshAdjTris& adjTris, int vertex,
                           std::vector<int>& neighbours)
{
    neighbours.clear();
    std::vector<MeshLine> rim;
    rim.reserve(adjTris[vertex].size());
    for (const int triangle : adjTris[vertex]) {
        const MeshLine edge = edgeOpposite(mesh.getTriangles()[triangle], vertex);
        // A triangle with a repeated corner has no proper edge opposite the vertex and would break
        // the chain.
        if (edge[0] == edge[1] || edge[0] == vertex || edge[1] == vertex)
            continue;
        if (neighbours.empty())
            neighbours = {edge[0], edge[1]};
        else
            rim.push_back(edge);
    }
    if (neighbours.empty())
        return false;

    // The chain grows only at its back, so it is reversed to grow the other end; the second
    // reversal restores the first triangle's direction.
    for (int end = 0; end < 2; ++end) {
        extendChain(neighbours, rim);
        std::reverse(neighbours.begin(), neighbours.end());
    }
    // A ring repeats its first vertex at the back: {1, 2}, {3, 1} and {2, 3} chain to 1, 2, 3, 1,
    // and 1, 2, 3 is returned.
    const bool closed = neighbours.front() == neighbours.back();
    if (closed)
        neighbours.pop_back();
    return closed;
}

IndexLists meshEdgeSides(const CompactMesh& mesh)
{
    // The lower end is the same whichever way a side runs, so both sides of an edge meet in one
    // list.
    IndexLists byLowEnd =
        sidesByVertex(mesh, [](const MeshLine& ends) { return std::min(ends[0], ends[1]); });
    const auto highEnd = [&](int side) {
        const MeshLine ends = meshSideVertices(mesh, side);
        return std::max(ends[0], ends[1]);
    };

    IndexLists edges;
    edges.entries.reserve(byLowEnd.entries.size());
    std::vector<std::pair<int, int>> sorted;
    for (int vertex = 0; vertex < byLowEnd.size(); ++vertex) {
        sorted.clear();
        for (const int side : byLowEnd[vertex])
            sorted.emplace_back(highEnd(side), side);
        // Brings equal high ends together with their sides ascending: (4, 1), (4, 9), (6, 2) yield
        // the lists {1, 9} and {2}.
        std::sort(sorted.begin(), sorted.end());
        for (std::size_t i = 0; i < sorted.size(); ++i) {
            edges.entries.push_back(sorted[i].second);
            if (i + 1 == sorted.size() || sorted[i + 1].first != sorted[i].first)
                edges.endList();
        }
    }
    return edges;
}

MeshTriAdjTris::MeshTriAdjTris(const CompactMesh& mesh)
    : m_oppositeSides(3 * mesh.getTriangles().size(), kOpen)
{
    const IndexLists edges = meshEdgeSides(mesh);
    for (int edge = 0; edge < edges.size(); ++edge) {
        const IndexSpan sides = edges[edge];
        // Links the sides in a ring: 1, 8, 12 become 1 to 8, 8 to 12, 12 to 1, and a pair point at
        // each other. A lone side stays kOpen.
        for (int i = 0; sides.size() > 1 && i < sides.size(); ++i)
            m_oppositeSides[sides[i]] = sides[(i + 1) % sides.size()];
    }
}

} // namespace hyGeom
