// Makes a mesh from loose triangles by welding corners that are at exactly the same point.
#pragma once

#include "Weft/Mesh.h"

namespace zoWFT {

class MeshBuilder {
public:
    explicit MeshBuilder(size_t expectedTriangles = 0);

    // A triangle with two corners at one point is left out.
    void addTriangle(const hyLinear::PointFlt& a, const hyLinear::PointFlt& b,
                     const hyLinear::PointFlt& c);

    // Vertices are numbered in the order in which they first came. Leaves the builder empty.
    hy::Reference<Mesh> build();

private:
    VertexID weld(const hyLinear::PointFlt& point);
    VertexID& entryFor(const hyLinear::PointFlt& point);
    void resizeTable(size_t vertexCount);

    PositionAttribute m_positions;
    std::vector<Triangle> m_triangles;
    std::vector<VertexID> m_table; // open addressing, at most half full
    int m_tableBits = 1;
};

} // namespace zoWFT
