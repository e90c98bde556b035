// The triangles around each vertex of a mesh.
#pragma once

#include "Weft/Buckets.h"
#include "Weft/Ids.h"

#include <vector>

namespace zoWFT {

class Mesh;

// Behind Mesh::getVertex1Ring.
class VertexRings {
public:
    explicit VertexRings(const Mesh& mesh);

    FaceSpan ring(VertexID vertex) const { return {m_faces.begin(vertex), m_faces.end(vertex)}; }

private:
    Buckets m_faces;
};

// The triangles around one vertex, counter-clockwise seen from outside: the far edge of each
// starts where that of the one before ended. An open fan is listed from its first triangle, and at
// a non-manifold vertex one fan follows the other.
class SortedVertex1Ring {
public:
    SortedVertex1Ring(const Mesh* mesh, VertexID vertex);

    auto begin() const { return m_faces.begin(); }
    auto end() const { return m_faces.end(); }
    size_t size() const { return m_faces.size(); }
    FaceID operator[](size_t i) const { return m_faces[i]; }

private:
    std::vector<FaceID> m_faces;
};

} // namespace zoWFT
