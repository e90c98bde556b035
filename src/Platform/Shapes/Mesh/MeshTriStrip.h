// Joins a mesh's triangles into strips for drawing.
#pragma once

#include "Shapes/Mesh/Adjacency.h"

namespace hyGeom {

class MeshTriStrip {
public:
    MeshTriStrip(CompactMesh& mesh, const MeshAdjTris& adjacency)
        : m_mesh(mesh), m_adjacency(adjacency)
    {}

    // Gives the mesh strips of at most `maxTriangles` each that cover every triangle once, in its
    // winding. The triangle array stays.
    void computeStrips(int maxTriangles);

private:
    void extend(std::vector<int>& strip, std::vector<int>& triangles, int maxTriangles);
    bool takeTriangleAlong(int from, int to, std::vector<int>& strip, std::vector<int>& triangles);

    CompactMesh& m_mesh;
    const MeshAdjTris& m_adjacency;
    std::vector<bool> m_taken;
};

} // namespace hyGeom
