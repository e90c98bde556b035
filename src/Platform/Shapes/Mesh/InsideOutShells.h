// Which shells of a mesh face the wrong way, judged shell by shell.
#pragma once

#include "Shapes/Mesh/Adjacency.h"
#include "Shapes/Mesh/CompactMesh.h"

#include <array>
#include <cstdint>
#include <vector>

namespace hyGeom {

// The triangles of the shells that turning would set right: each shell that faces inward and lies
// in no other, and each shell that lies in one that does. A shell inside one that faces outward
// keeps its sense, so a cavity stays a cavity. A shell with holes is judged as if it had none.
std::vector<int> meshInsideOutTriangles(const CompactMesh& mesh);
// The same, for a caller that knows the mesh's adjacency already.
std::vector<int> meshInsideOutTriangles(const CompactMesh& mesh, const MeshTriAdjTris& adjacency);
// The same, read in place from the arrays of a mesh whose corners are unsigned.
std::vector<int> meshInsideOutTriangles(const std::vector<MeshVertex>& vertices,
                                        const std::vector<std::array<uint32_t, 3>>& triangles,
                                        const MeshTriAdjTris& adjacency);

} // namespace hyGeom
