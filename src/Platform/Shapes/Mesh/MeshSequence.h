// The elements of indexed meshes, and triangle strips over them.
#pragma once

#include "Keel/Linear/Point.h"

#include <array>
#include <cstdint>
#include <limits>
#include <vector>

namespace hyGeom {

using MeshVertex = hyLinear::PointFlt;
// Vertex indices, counter-clockwise seen from outside. Edge k runs from corner k to corner k + 1.
using MeshTriangle = std::array<int, 3>;
using MeshLine = std::array<int, 2>;

// Triangle strips laid end to end, with a restart marker between them.
template <class Index>
struct MeshSequenceT {
    static constexpr Index kRestart = std::numeric_limits<Index>::max();

    std::vector<Index> indices;

    bool empty() const { return indices.empty(); }
    void clear() { indices.clear(); }

    template <class Corners>
    void addStrip(const Corners& corners)
    {
        if (!empty())
            indices.push_back(kRestart);
        for (const auto corner : corners)
            indices.push_back(Index(corner));
    }

    // Calls visit(MeshTriangle) in the mesh's winding, leaving out triangles that repeat a vertex.
    template <class Visit>
    void forEachTriangle(Visit visit) const
    {
        std::size_t start = 0;
        for (std::size_t i = 0; i < indices.size(); ++i) {
            if (indices[i] == kRestart)
                start = i + 1;
            if (i < start + 2)
                continue;
            const int a = indices[i - 2], b = indices[i - 1], c = indices[i];
            if (a != b && b != c && c != a)
                visit((i - start) % 2 == 0 ? MeshTriangle{a, b, c} : MeshTriangle{b, a, c});
        }
    }
};

using MeshSequence = MeshSequenceT<std::uint32_t>;
// For meshes of at most 65,535 vertices.
using MeshSequenceShort = MeshSequenceT<std::uint16_t>;

// A view of positions and strips that something else owns.
struct RefMesh {
    const MeshVertex* vertices = nullptr;
    int numVertices = 0;
    const MeshSequenceShort* strips = nullptr;

    // Calls visit(a, b, c) with the corner positions of each triangle.
    template <class Visit>
    void forEachTriangle(Visit visit) const
    {
        if (strips)
            strips->forEachTriangle([&](const MeshTriangle& t) {
                visit(vertices[t[0]], vertices[t[1]], vertices[t[2]]);
            });
    }
};

} // namespace hyGeom
