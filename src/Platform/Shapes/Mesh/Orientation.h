// Whether neighbouring triangles agree on which side is outside, and making them agree.
#pragma once

#include "Shapes/Mesh/Adjacency.h"

namespace hyGeom {

// True when the triangles on every shared edge run along it in opposite directions.
bool meshOriented(const CompactMesh& mesh, const MeshTriAdjTris& adjacency);

// In each shell, flips the smaller of the two groups of triangles that disagree. False, with the
// mesh unchanged, when a shell has only one side. Flipping makes the adjacency stale.
bool meshMakeOriented(CompactMesh& mesh, const MeshTriAdjTris& adjacency);

// The triangles of each shell: a set that is connected across edges.
IndexLists meshShells(const CompactMesh& mesh, const MeshTriAdjTris& adjacency);
// The same, for the triangles that the adjacency was made for, of a mesh of any kind.
IndexLists meshShells(int numTriangles, const MeshTriAdjTris& adjacency);

} // namespace hyGeom
