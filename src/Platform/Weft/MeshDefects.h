// What keeps a mesh from bounding a solid. Ask Mesh::defects.
#pragma once

#include "Weft/Ids.h"

#include <string>
#include <vector>

namespace zoWFT {

class Mesh;

struct MeshDefects {
    explicit MeshDefects(const Mesh& mesh);

    bool any() const
    {
        return openEdges > 0 || !problemFaces.empty() || !nonManifoldVertices.empty() || insideOut;
    }

    // What is wrong, in a few words for each kind of defect that there is, in a fixed order.
    std::vector<std::string> names() const;

    // Counts of half-edges, by their EdgeKind.
    size_t openEdges = 0;
    size_t miswoundEdges = 0;
    size_t nonManifoldEdges = 0;

    // The triangles with a miswound or non-manifold edge, by rising id.
    std::vector<FaceID> problemFaces;
    // The vertices whose triangles make more than one fan, by rising id.
    std::vector<VertexID> nonManifoldVertices;
    // The mesh is closed, and one of its bodies faces inward.
    bool insideOut = false;
};

} // namespace zoWFT
