// Finds what is wrong with a triangle mesh. Each check keeps its findings until it is run again.
#pragma once

#include "Shapes/Mesh/CompactMesh.h"

namespace hyGeom {

class MeshCharacteristics {
public:
    // A triangle is in at most one list.
    struct DuplicateTrisResult {
        std::vector<int> duplicates;    // Has the vertices of an earlier triangle, in any order.
        std::vector<int> repeatedIndex; // Uses a vertex twice.
        std::vector<int> zeroArea;
    };

    explicit MeshCharacteristics(const CompactMesh& mesh) : m_mesh(mesh) {}

    // True when no triangle is a duplicate or degenerate.
    bool checkTopoGoodTriangles();
    const DuplicateTrisResult& getDuplicateTrisResult() const { return m_badTriangles; }

    // True when no edge has more than two triangles. An open edge is manifold.
    bool checkManifold();
    const std::vector<MeshLine>& getManifoldResult() const { return m_nonManifoldEdges; }

private:
    const CompactMesh& m_mesh;
    DuplicateTrisResult m_badTriangles;
    std::vector<MeshLine> m_nonManifoldEdges;
};

} // namespace hyGeom
