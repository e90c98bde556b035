// A polygon mesh that knows its topology: each face is a loop of half-edges, counter-clockwise seen
// from outside, and each half-edge may have a twin that runs the other way in the next face.
//
// Vertices, edges and faces are read through handles and changed through the mesh. A handle is null
// by default, stays good across edits for as long as the mesh lives, and sorts in creation order.
#pragma once

#include "Keel/Reference.h"
#include "Shapes/Boxes.h"

#include <vector>

namespace hyGeom {

class TopoMesh;
class TopoMeshEdge;
class TopoMeshFace;

template <class Kind>
class TopoMeshHandle {
public:
    TopoMeshHandle() = default;
    // A negative index gives the null handle.
    TopoMeshHandle(const TopoMesh* mesh, int index)
        : m_mesh(index < 0 ? nullptr : mesh), m_index(index)
    {}

    explicit operator bool() const { return m_mesh != nullptr; }
    // The position in creation order; deleting leaves gaps.
    int index() const { return m_index; }

    bool operator==(const TopoMeshHandle& other) const
    {
        return m_mesh == other.m_mesh && m_index == other.m_index;
    }
    bool operator!=(const TopoMeshHandle& other) const { return !(*this == other); }
    bool operator<(const TopoMeshHandle& other) const
    {
        return m_index != other.m_index ? m_index < other.m_index
                                        : std::less<>()(m_mesh, other.m_mesh);
    }

protected:
    const TopoMesh* m_mesh = nullptr;
    int m_index = -1;
};

class TopoMeshVertex : public TopoMeshHandle<TopoMeshVertex> {
public:
    using TopoMeshHandle::TopoMeshHandle;

    hyLinear::Point position() const;
    bool hasEdges() const;
    // Whether an edge without a twin starts here.
    bool onBoundary() const;
    // The edges that start here, counter-clockwise; on a boundary, beginning with the one that has
    // no twin. Follows twins, so it covers one fan.
    std::vector<TopoMeshEdge> edges() const;
};

class TopoMeshEdge : public TopoMeshHandle<TopoMeshEdge> {
public:
    using TopoMeshHandle::TopoMeshHandle;

    TopoMeshVertex start() const;
    TopoMeshVertex end() const { return next().start(); }
    TopoMeshEdge next() const;
    TopoMeshEdge previous() const;
    TopoMeshEdge twin() const;
    TopoMeshFace face() const;
};

class TopoMeshFace : public TopoMeshHandle<TopoMeshFace> {
public:
    using TopoMeshHandle::TopoMeshHandle;

    // In loop order; empty once the face is deleted.
    std::vector<TopoMeshEdge> edges() const;
    std::vector<TopoMeshVertex> vertices() const;
    // The face's edge that starts at the vertex, or null.
    TopoMeshEdge adjacent(TopoMeshVertex vertex) const;
    // The average of the vertices.
    hyLinear::Point centroid() const;
    // The normal, as long as twice the area.
    hyLinear::Vector areaVector() const;
};

class TopoMesh : public hyThread::ReferenceCount {
public:
    TopoMesh() = default;
    TopoMesh(const TopoMesh&) = delete;
    TopoMesh& operator=(const TopoMesh&) = delete;

    // In creation order. Each call builds a new list, so the mesh may be edited while it is walked.
    std::vector<TopoMeshVertex> vertices() const;
    std::vector<TopoMeshFace> faces() const;
    int getNumVertices() const { return int(vertices().size()); }
    int getNumFaces() const { return int(faces().size()); }

    TopoMeshVertex allocVertex(const hyLinear::Point& position);
    // The new edges have no twins until `meshTwin`.
    TopoMeshFace allocFace(const std::vector<TopoMeshVertex>& loop);
    TopoMeshFace allocTriangle(TopoMeshVertex a, TopoMeshVertex b, TopoMeshVertex c)
    {
        return allocFace({a, b, c});
    }
    TopoMeshFace allocQuad(TopoMeshVertex a, TopoMeshVertex b, TopoMeshVertex c, TopoMeshVertex d)
    {
        return allocFace({a, b, c, d});
    }

    // Keeps the vertices.
    void deleteFace(TopoMeshFace face);
    // Deletes the faces around it too.
    void deleteVertex(TopoMeshVertex vertex);

    // Splits the edge and its twin at a new vertex. Each keeps its first half.
    TopoMeshVertex subdivideEdge(TopoMeshEdge edge, const hyLinear::Point& position);
    // Splits the face between two different vertices of it, by a chain through new vertices at
    // `via`, and returns the chain's first edge. The face keeps the part left of the chain; the
    // other part is a new face, that of the returned edge's twin.
    TopoMeshEdge subdivideFace(TopoMeshFace face, TopoMeshVertex from, TopoMeshVertex to,
                               const std::vector<hyLinear::Point>& via = {});

private:
    friend class TopoMeshVertex;
    friend class TopoMeshEdge;
    friend class TopoMeshFace;
    friend void meshTwin(TopoMesh& mesh);

    static constexpr int kNone = -1;

    struct Vertex {
        hyLinear::Point position;
        std::vector<int> outgoing;
        bool deleted = false;
    };
    struct Edge {
        int start = kNone, face = kNone;
        int next = kNone, previous = kNone, twin = kNone;
    };

    int addEdge(int start, int face);
    int addEdgeAfter(int edge, int start);
    void link(int edge, int next);
    void pair(int edge, int twin);

    std::vector<Vertex> m_vertices;
    std::vector<Edge> m_edges;
    std::vector<int> m_firstEdges; // By face; kNone for a deleted one.
};

// Pairs each edge that has no twin with one that runs the other way between the same vertices.
void meshTwin(TopoMesh& mesh);

// The loops of edges that have no twin, each with its faces on the left.
std::vector<std::vector<TopoMeshEdge>> meshComputeBoundary(const TopoMesh& mesh);

BoundingBox meshBoundingBox(const TopoMesh& mesh);

} // namespace hyGeom
