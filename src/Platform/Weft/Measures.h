// Lengths, normals and volume of a mesh, in its own coordinates.
#pragma once

#include "Keel/Linear/AffineMatrix.h"
#include "Weft/Mesh.h"

namespace zoWFT {

// The outward normal; not valid for a triangle without area.
hyLinear::NormalFlt triangleNormal(const Mesh* mesh, const PositionAttribute& positions,
                                   FaceID face);

// The normal of every triangle, by triangle index.
std::vector<hyLinear::NormalFlt> triangleNormals(const Mesh* mesh);

float vertexDistance2(const Mesh* mesh, VertexID a, VertexID b);
float edgeLength(const Mesh* mesh, EdgeID edge);

// The tight box around the vertices where the placement puts them.
hyLinear::Range3d placedBounds(const Mesh* mesh, const hyLinear::AffineMatrix& placement);

// Negative for a mesh that is inside out; it means little for an open one.
double signedVolume(const Mesh* mesh);

} // namespace zoWFT
