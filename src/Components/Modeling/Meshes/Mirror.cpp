#include "Modeling/Meshes/Mirror.h"

#include "Shapes/Mesh/Adjacency.h"

#include <algorithm>
#include <numeric>

using namespace hyGeom;
using namespace hyLinear;

namespace hyModeling {

void mirrorMesh(CompactMesh& mesh, const Plane& plane, std::vector<int>& vertexMap,
                std::vector<int>& faceMap)
{
    const MeshAdjTris adjTris = meshAdjTris(mesh);
    const IndexLists adjVertices = meshAdjVertices(mesh, adjTris);
    const int numVertices = mesh.getNumVertices(), numTriangles = mesh.getNumTriangles();

    int nextVertex = numVertices;
    vertexMap.resize(numVertices);
    for (int vertex = 0; vertex < numVertices; ++vertex) {
        const bool onBoundary = adjTris[vertex].size() != adjVertices[vertex].size();
        vertexMap[vertex] = onBoundary ? vertex : nextVertex++;
    }

    const AffineMatrix reflection = AffineMatrix().mirror(plane);
    mesh.resizeVertexArray(nextVertex);
    for (int vertex = 0; vertex < numVertices; ++vertex) {
        if (vertexMap[vertex] != vertex)
            mesh.getVertices()[vertexMap[vertex]] =
                MeshVertex(mesh.getVertices()[vertex] * reflection);
    }

    faceMap.resize(numTriangles);
    std::iota(faceMap.begin(), faceMap.end(), numTriangles);
    mesh.resizeTriangleArray(2 * numTriangles);
    for (int triangle = 0; triangle < numTriangles; ++triangle) {
        const auto [a, b, c] = mesh.getTriangles()[triangle];
        mesh.getTriangles()[faceMap[triangle]] = {vertexMap[a], vertexMap[c], vertexMap[b]};
    }
    mesh.modified(MeshModification::Topology);
}

hy::Reference<MeshSubset> mirrorMeshSubset(const MeshSubset& subset,
                                           const std::vector<int>& vertexMap,
                                           const std::vector<int>& faceMap, std::vector<int>& uvMap)
{
    const auto imageAt = [&](int position) { return vertexMap[subset.getVertices()[position]]; };
    uvMap.resize(subset.getNumVertices());
    std::iota(uvMap.begin(), uvMap.end(), 0);
    std::stable_sort(uvMap.begin(), uvMap.end(),
                     [&](int a, int b) { return imageAt(a) < imageAt(b); });

    std::vector<int> vertices, triangles;
    for (const int position : uvMap)
        vertices.push_back(imageAt(position));
    for (const int triangle : subset.getTriangles())
        triangles.push_back(faceMap[triangle]);
    return hy::make<MeshSubset>(std::move(vertices), std::move(triangles));
}

void mirrorSubsetUVs(const MeshSubset& subset, const std::vector<Point2>& uvs,
                     const std::vector<int>& /*vertexMap*/, const std::vector<int>& uvMap,
                     std::vector<Point2>& result)
{
    std::vector<Point2> mirrored(uvs.size());
    for (std::size_t i = 0; i < std::min(uvs.size(), subset.getVertices().size()); ++i) {
        if (const std::size_t source = uvMap[i]; source < uvs.size())
            mirrored[i] = {-uvs[source].x, uvs[source].y};
    }
    result = std::move(mirrored);
}

} // namespace hyModeling
