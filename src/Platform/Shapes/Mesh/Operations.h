// Whole-mesh operations: normals, transforms, winding, joining and splitting.
#pragma once

#include "Shapes/Mesh/CompactMesh.h"

namespace hyGeom {

// A mesh at a position. The placement does not own the mesh.
struct MeshPlacement {
    hyLinear::AffineMatrixFlt matrix;
    const CompactMesh* mesh = nullptr;
};

using MeshArrangement = std::vector<MeshPlacement>;

// The triangle's normal, as long as twice its area.
inline hyLinear::Vector meshAreaVector(const CompactMesh& mesh, const MeshTriangle& triangle)
{
    const std::vector<MeshVertex>& vertices = mesh.getVertices();
    const hyLinear::Point a = vertices[triangle[0]];
    return cross(vertices[triangle[1]] - a, vertices[triangle[2]] - a);
}

// The triangles, followed by a fan for each polygon.
std::vector<MeshTriangle> meshTriangulatedFaces(const CompactMesh& mesh);

// Vertex normals, from the faces around each vertex weighted by their area.
void meshComputeNormals(CompactMesh& mesh);
void meshComputeTriangleNormals(CompactMesh& mesh);

// Carries positions and normals. Under a mirroring matrix the faces still point outwards.
void meshTransform(CompactMesh& mesh, const hyLinear::AffineMatrixFlt& matrix);
// Turns the mesh inside out, normals included.
void meshReverseWinding(CompactMesh& mesh);

inline void addMeshToArrangement(MeshArrangement& arrangement, const CompactMesh& mesh,
                                 const hyLinear::AffineMatrixFlt& matrix = {})
{
    arrangement.push_back({matrix, &mesh});
}

// Replaces `result` by all the placed meshes, in order. It has normals when any of them has, and
// texture coordinates or colours when all have. Triangle strips are not carried over.
void meshConcatenate(const MeshArrangement& arrangement, CompactMesh& result);

// The triangles, in order, in pieces of at most `maxVertices` (3 or more) vertices each.
std::vector<hy::Reference<CompactMesh>> meshSplit(const CompactMesh& mesh, int maxVertices);

} // namespace hyGeom
