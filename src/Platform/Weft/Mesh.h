// A triangle mesh with shared vertices. It never changes once made, so any number of threads may
// read it. Neighbours, normals and defects are derived when first asked for: slicing needs none.
#pragma once

#include "Keel/Linear/Range.h"
#include "Keel/Reference.h"
#include "Weft/Ids.h"
#include "Weft/Lazy.h"
#include "Weft/MeshDefects.h"
#include "Weft/NormalAttribute.h"

#include <utility>
#include <vector>

namespace zoWFT {

class EdgeTwins;
class VertexRings;

// Indexed by vertex id.
using PositionAttribute = std::vector<hyLinear::PointFlt>;

// By the number of hard edges that meet at the vertex.
enum class VertexType { Smooth = 0, Dart = 1, Crease = 2, Corner = 3 };

class Mesh : public hyThread::ReferenceCount {
public:
    // Throws std::invalid_argument when a triangle names a vertex that is not there.
    Mesh(PositionAttribute positions, std::vector<Triangle> triangles);
    ~Mesh() override;

    // These two are counts. Triangle ids are twice the index, so they run up to twice the count.
    uint32_t maxVertexID() const { return uint32_t(m_positions.size()); }
    uint32_t maxTriangleID() const { return uint32_t(m_triangles.size()); }

    IDRange<1> vertices() const { return IDRange<1>(maxVertexID()); }
    IDRange<2> triangles() const { return IDRange<2>(maxTriangleID()); }
    bool isVertexValid(VertexID vertex) const { return vertex < maxVertexID(); }
    bool isFaceValid(FaceID face) const
    {
        return face % 2 == 0 && triangleIndex(face) < maxTriangleID();
    }

    const Triangle& getFaceVertices(FaceID face) const { return m_triangles[triangleIndex(face)]; }
    const std::vector<Triangle>& triangleArray() const { return m_triangles; }
    const PositionAttribute& getPosition3f() const { return m_positions; }
    const NormalAttribute& getNormal3f() const;
    const hyLinear::Range3d& getBoundingBox() const { return m_bounds; }

    VertexID getEdgeV0(EdgeID edge) const { return getFaceVertices(edge.face)[edge.index]; }
    VertexID getEdgeV1(EdgeID edge) const { return getEdgeV0(edge.next()); }
    std::pair<VertexID, VertexID> getEdgeVertices(EdgeID edge) const
    {
        return {getEdgeV0(edge), getEdgeV1(edge)};
    }

    // The edge of the face that starts at the vertex; not valid when the face lacks the vertex.
    EdgeID findFaceEdge(FaceID face, VertexID vertex) const;

    // The same edge in the neighbouring triangle. Not valid on an open boundary, between triangles
    // that are wound against each other, and where more than two triangles meet.
    EdgeID findEdgeTwin(EdgeID edge) const;

    // The surface folds by more than the crease angle here. An edge without a twin is not hard.
    bool isEdgeHard(EdgeID edge) const { return getNormal3f().isEdgeHard(edge); }

    // The triangles around a vertex, by rising id. See also SortedVertex1Ring.
    FaceSpan getVertex1Ring(VertexID vertex) const;

    // An edge at the vertex has no twin.
    bool isVertexBoundary(VertexID vertex) const;
    bool isVertexNonManifold(VertexID vertex) const;
    VertexType getVertexType(VertexID vertex) const;

    const EdgeTwins& edgeTwins() const;
    const MeshDefects& defects() const;
    bool needsRepair() const { return defects().any(); }

private:
    PositionAttribute m_positions;
    std::vector<Triangle> m_triangles;
    hyLinear::Range3d m_bounds;

    Lazy<EdgeTwins> m_twins;
    Lazy<VertexRings> m_rings;
    Lazy<NormalAttribute> m_normals;
    Lazy<MeshDefects> m_defects;
};

} // namespace zoWFT
