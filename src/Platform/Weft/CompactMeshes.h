// Between meshes and the flat arrays of hyGeom::CompactMesh, which drawing and modeling work on.
#pragma once

#include "Shapes/Mesh/CompactMesh.h"
#include "Weft/Boundaries.h"

namespace zoWFT {

// Both keep the numbering of vertices and triangles, and carry nothing else.
hy::Reference<hyGeom::CompactMesh> toCompactMesh(const Mesh* mesh);
hy::Reference<Mesh> fromCompactMesh(const hyGeom::CompactMesh& mesh);

// Every edge of a mesh as a line in one of three line meshes; a kind that does not occur is null.
struct CopyEdgesToCompactMesh {
    explicit CopyEdgesToCompactMesh(const Mesh* mesh);

    hy::Reference<hyGeom::CompactMesh> regular;
    hy::Reference<hyGeom::CompactMesh> hard;
    hy::Reference<hyGeom::CompactMesh> boundary; // the edges without a twin
};

// Replaces `out` with line meshes of at most `maxVertices` each that together draw loop i.
void copyBoundaryToCompactMeshes(const Mesh* mesh, const Boundaries& boundaries, size_t i,
                                 std::vector<hy::Reference<hyGeom::CompactMesh>>& out,
                                 int maxVertices);

} // namespace zoWFT
