// Completes a half mesh by its mirror image. For a mesh with subsets, call `mirrorMesh`, and then
// for each subset `mirrorMeshSubset` and `mirrorSubsetUVs`.
#pragma once

#include "Shapes/Mesh/MeshSubset.h"

namespace hyModeling {

// Appends the reflection. Every boundary vertex is taken to lie on the plane and is shared by both
// halves. The maps give the image of each vertex and each triangle that the mesh had before.
void mirrorMesh(hyGeom::CompactMesh& mesh, const hyLinear::Plane& plane,
                std::vector<int>& vertexMap, std::vector<int>& faceMap);

// The subset's image, its vertices ascending. For each of them, `uvMap` gives the position in the
// source subset's vertex list that it comes from.
hy::Reference<hyGeom::MeshSubset> mirrorMeshSubset(const hyGeom::MeshSubset& subset,
                                                   const std::vector<int>& vertexMap,
                                                   const std::vector<int>& faceMap,
                                                   std::vector<int>& uvMap);

// The texture coordinates of the subset's image, with u negated.
void mirrorSubsetUVs(const hyGeom::MeshSubset& subset, const std::vector<hyLinear::Point2>& uvs,
                     const std::vector<int>& vertexMap, const std::vector<int>& uvMap,
                     std::vector<hyLinear::Point2>& result);

} // namespace hyModeling
