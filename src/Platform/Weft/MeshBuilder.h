// Makes a mesh from loose triangles by welding corners that are at exactly the same point.
#pragma once

#include "Weft/Mesh.h"

#include <array>

namespace zoWFT {

class MeshBuilder {
public:
    explicit MeshBuilder(size_t expectedTriangles = 0);

    // A triangle with two corners at one point is left out.
    void addTriangle(const hyLinear::PointFlt& a, const hyLinear::PointFlt& b,
                     const hyLinear::PointFlt& c);
    // The same as adding them one by one, and faster for many.
    void addTriangles(const std::vector<std::array<hyLinear::PointFlt, 3>>& triangles);
    // The same as adding the runs one after another. Into an empty builder the runs are welded on
    // all cores, each as one job, so a caller with many triangles hands them over in runs of some
    // thousands.
    void addTriangleRuns(const std::vector<std::vector<std::array<hyLinear::PointFlt, 3>>>& runs);

    // Vertices are numbered in the order in which they first came. Leaves the builder empty.
    hy::Reference<Mesh> build();

private:
    // A vertex and the low half of its point's hash, by which most probes pass a slot without
    // reading the vertex's position.
    struct Slot {
        VertexID vertex = kInvalidID;
        uint32_t tag = 0;
    };

    std::vector<VertexID> weldInOrder(const PositionAttribute& points);
    VertexID weld(const hyLinear::PointFlt& point, uint64_t hash);
    Slot& slotFor(const hyLinear::PointFlt& point, uint64_t hash);
    void resizeTable(size_t vertexCount);

    PositionAttribute m_positions;
    std::vector<Triangle> m_triangles;
    std::vector<Slot> m_table; // open addressing, at most half full
    int m_tableBits = 1;
};

} // namespace zoWFT
