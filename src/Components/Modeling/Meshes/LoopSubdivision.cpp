#include "Modeling/Meshes/LoopSubdivision.h"

#include "Shapes/Mesh/Adjacency.h"
#include "Shapes/Mesh/Operations.h"

using namespace hyGeom;
using hyLinear::VectorFlt;

namespace hyModeling {
namespace {

VectorFlt position(const CompactMesh& mesh, int vertex)
{
    return VectorFlt(mesh.getVertices()[vertex]);
}

VectorFlt smoothedVertex(const CompactMesh& mesh, int vertex, const std::vector<int>& neighbours,
                         bool isInterior)
{
    const VectorFlt own = position(mesh, vertex);
    if (neighbours.empty())
        return own;
    if (!isInterior)
        return (6 * own + position(mesh, neighbours.front()) + position(mesh, neighbours.back())) /
               8;

    const float valence = float(neighbours.size());
    const float weight = valence == 3 ? 3.0f / 16 : 3 / (8 * valence);
    VectorFlt sum;
    for (const int neighbour : neighbours)
        sum += position(mesh, neighbour);
    return (1 - valence * weight) * own + weight * sum;
}

VectorFlt edgeVertex(const CompactMesh& mesh, const IndexSpan& sides)
{
    const auto [a, b] = meshSideVertices(mesh, sides[0]);
    const bool isInterior = sides.size() == 2 && sides[0] / 3 != sides[1] / 3;
    if (!isInterior)
        return (position(mesh, a) + position(mesh, b)) * 0.5f;

    const auto opposite = [&](int side) {
        return position(mesh, mesh.getTriangles()[side / 3][(side + 2) % 3]);
    };
    return (3 * position(mesh, a) + 3 * position(mesh, b) + opposite(sides[0]) +
            opposite(sides[1])) /
           8;
}

void addSmoothedVertices(const CompactMesh& mesh, CompactMesh& refined)
{
    const MeshAdjTris adjTris = meshAdjTris(mesh);
    std::vector<int> neighbours;
    for (int vertex = 0; vertex < mesh.getNumVertices(); ++vertex) {
        const bool isInterior = meshAdjVerticesSorted(mesh, adjTris, vertex, neighbours);
        refined.getVertices().emplace_back(smoothedVertex(mesh, vertex, neighbours, isInterior));
    }
}

// Numbers them in the order in which the triangles reach the edges. Returns the one of each side.
std::vector<int> addEdgeVertices(const CompactMesh& mesh, CompactMesh& refined)
{
    const IndexLists edges = meshEdgeSides(mesh);
    std::vector<IndexSpan> edgesByFirstSide(edges.entries.size());
    for (int edge = 0; edge < edges.size(); ++edge)
        edgesByFirstSide[edges[edge][0]] = edges[edge];

    std::vector<int> sideVertices(edges.entries.size());
    for (const IndexSpan& sides : edgesByFirstSide) {
        if (sides.empty())
            continue;
        for (const int side : sides)
            sideVertices[side] = refined.getNumVertices();
        refined.getVertices().emplace_back(edgeVertex(mesh, sides));
    }
    return sideVertices;
}

} // namespace

void loopSubdiv(CompactMesh& mesh)
{
    CompactMesh refined;
    addSmoothedVertices(mesh, refined);
    const std::vector<int> sideVertices = addEdgeVertices(mesh, refined);

    std::vector<MeshTriangle>& triangles = refined.getTriangles();
    triangles.reserve(4 * mesh.getTriangles().size());
    for (int triangle = 0; triangle < mesh.getNumTriangles(); ++triangle) {
        const auto [a, b, c] = mesh.getTriangles()[triangle];
        const int ab = sideVertices[3 * triangle], bc = sideVertices[3 * triangle + 1],
                  ca = sideVertices[3 * triangle + 2];
        triangles.insert(triangles.end(), {{a, ab, ca}, {b, bc, ab}, {c, ca, bc}, {ab, bc, ca}});
    }

    mesh.swap(refined);
    mesh.modified(MeshModification::Topology);
    meshComputeNormals(mesh);
}

} // namespace hyModeling
