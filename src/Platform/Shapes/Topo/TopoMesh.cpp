/*
 * Keeps vertices, half-edges and the first edge of each face in arrays, which handles read by
 * index. A face is a ring of edges, and stepping to a twin leads into the neighbouring face; walks
 * around vertices and boundaries combine these two steps. Edits append records or mark faces and
 * vertices as deleted, so indices never shift. New faces have no twins, so they must be paired
 * before such walks can pass from one to the next.
 */
#include "Shapes/Topo/TopoMesh.h"

#include "Keel/Containers.h"

using namespace hyLinear;

namespace hyGeom {

Point TopoMeshVertex::position() const
{
    return m_mesh->m_vertices[m_index].position;
}

bool TopoMeshVertex::hasEdges() const
{
    return !m_mesh->m_vertices[m_index].outgoing.empty();
}

bool TopoMeshVertex::onBoundary() const
{
    // Testing the first edge is enough, because the fan begins with an edge that has no twin if
    // there is one.
    return hasEdges() && !edges().front().twin();
}

std::vector<TopoMeshEdge> TopoMeshVertex::edges() const
{
    if (!hasEdges())
        return {};
    const std::vector<int>& outgoing = m_mesh->m_vertices[m_index].outgoing;
    // The walk below turns one way only. Begun in the middle of an open fan, it would stop at the
    // gap and miss the edges before its start.
    const auto open = std::find_if(outgoing.begin(), outgoing.end(),
                                   [&](int edge) { return !TopoMeshEdge(m_mesh, edge).twin(); });

    std::vector<TopoMeshEdge> fan;
    TopoMeshEdge edge(m_mesh, open == outgoing.end() ? outgoing.front() : *open);
    do {
        fan.push_back(edge);
        // The previous edge arrives at this vertex, so its twin leaves it, in the next face
        // counter-clockwise. Null means the fan is open.
        edge = edge.previous().twin();
    } while (edge && edge != fan.front());
    return fan;
}

TopoMeshVertex TopoMeshEdge::start() const
{
    return {m_mesh, m_mesh->m_edges[m_index].start};
}

TopoMeshEdge TopoMeshEdge::next() const
{
    return {m_mesh, m_mesh->m_edges[m_index].next};
}

TopoMeshEdge TopoMeshEdge::previous() const
{
    return {m_mesh, m_mesh->m_edges[m_index].previous};
}

TopoMeshEdge TopoMeshEdge::twin() const
{
    return {m_mesh, m_mesh->m_edges[m_index].twin};
}

TopoMeshFace TopoMeshEdge::face() const
{
    return {m_mesh, m_mesh->m_edges[m_index].face};
}

std::vector<TopoMeshEdge> TopoMeshFace::edges() const
{
    std::vector<TopoMeshEdge> loop;
    TopoMeshEdge edge(m_mesh, m_mesh->m_firstEdges[m_index]);
    // A deleted face has kNone as its first edge, which makes a null handle and an empty loop.
    for (; edge && (loop.empty() || edge != loop.front()); edge = edge.next())
        loop.push_back(edge);
    return loop;
}

std::vector<TopoMeshVertex> TopoMeshFace::vertices() const
{
    std::vector<TopoMeshVertex> loop;
    for (const TopoMeshEdge edge : edges())
        loop.push_back(edge.start());
    return loop;
}

TopoMeshEdge TopoMeshFace::adjacent(TopoMeshVertex vertex) const
{
    for (const TopoMeshEdge edge : edges()) {
        if (edge.start() == vertex)
            return edge;
    }
    return {};
}

Point TopoMeshFace::centroid() const
{
    const std::vector<TopoMeshVertex> loop = vertices();
    Point average;
    for (const TopoMeshVertex vertex : loop)
        average += Vector(vertex.position()) / double(loop.size());
    return average;
}

Vector TopoMeshFace::areaVector() const
{
    const Point center = centroid();
    Vector area;
    // Each cross product is twice the signed area of a triangle at the center. A unit square adds
    // four of length 0.5, which makes 2.
    for (const TopoMeshEdge edge : edges())
        area += cross(edge.start().position() - center, edge.end().position() - center);
    return area;
}

std::vector<TopoMeshVertex> TopoMesh::vertices() const
{
    std::vector<TopoMeshVertex> live;
    for (int vertex = 0; vertex < int(m_vertices.size()); ++vertex) {
        if (!m_vertices[vertex].deleted)
            live.emplace_back(this, vertex);
    }
    return live;
}

std::vector<TopoMeshFace> TopoMesh::faces() const
{
    std::vector<TopoMeshFace> live;
    for (int face = 0; face < int(m_firstEdges.size()); ++face) {
        if (m_firstEdges[face] != kNone)
            live.emplace_back(this, face);
    }
    return live;
}

TopoMeshVertex TopoMesh::allocVertex(const Point& position)
{
    m_vertices.push_back({position, {}});
    return {this, int(m_vertices.size()) - 1};
}

TopoMeshFace TopoMesh::allocFace(const std::vector<TopoMeshVertex>& loop)
{
    if (loop.empty())
        return {};
    const int face = int(m_firstEdges.size());
    int edge = addEdge(loop.front().index(), face);
    m_firstEdges.push_back(edge);
    // A ring of one edge, which the loop widens while keeping it closed: a-a, then a-b-a, then
    // a-b-c-a.
    link(edge, edge);
    for (std::size_t i = 1; i < loop.size(); ++i)
        edge = addEdgeAfter(edge, loop[i].index());
    return {this, face};
}

void TopoMesh::deleteFace(TopoMeshFace face)
{
    // The edge list is complete before anything changes. Clearing both sides of a twin turns the
    // neighbour's edge into a boundary; deleting a face twice does nothing.
    for (const TopoMeshEdge edge : face.edges()) {
        hy::erase(m_vertices[edge.start().index()].outgoing, edge.index());
        if (edge.twin())
            m_edges[edge.twin().index()].twin = kNone;
        m_edges[edge.index()].twin = kNone;
    }
    m_firstEdges[face.index()] = kNone;
}

void TopoMesh::deleteVertex(TopoMeshVertex vertex)
{
    Vertex& record = m_vertices[vertex.index()];
    // Each deletion shortens this very list by at least one edge, so it is read afresh from the
    // back rather than iterated.
    while (!record.outgoing.empty())
        deleteFace({this, m_edges[record.outgoing.back()].face});
    record.deleted = true;
}

TopoMeshVertex TopoMesh::subdivideEdge(TopoMeshEdge edge, const Point& position)
{
    const TopoMeshVertex middle = allocVertex(position);
    const int secondHalf = addEdgeAfter(edge.index(), middle.index());
    if (const TopoMeshEdge twin = edge.twin()) {
        // With the edge a-b and its twin b-a, the edge is now a-m and pairs with the new m-a,
        // while the new m-b pairs with the old twin, now b-m.
        pair(edge.index(), addEdgeAfter(twin.index(), middle.index()));
        pair(secondHalf, twin.index());
    }
    return middle;
}

TopoMeshEdge TopoMesh::subdivideFace(TopoMeshFace face, TopoMeshVertex from, TopoMeshVertex to,
                                     const std::vector<Point>& via)
{
    // All four neighbours are read before any link changes. Cutting the quad 0 1 2 3 from 0 to 2
    // leaves 0-2, 2-3, 3-0 in the face and gives 2-0, 0-1, 1-2 to the new one.
    const int afterFrom = face.adjacent(from).index(), beforeFrom = m_edges[afterFrom].previous;
    const int afterTo = face.adjacent(to).index(), beforeTo = m_edges[afterTo].previous;
    const TopoMeshFace otherPart(this, int(m_firstEdges.size()));
    const int cut = addEdge(from.index(), face.index());
    const int cutTwin = addEdge(to.index(), otherPart.index());
    pair(cut, cutTwin);
    link(beforeFrom, cut);
    link(cut, afterTo);
    link(beforeTo, cutTwin);
    link(cutTwin, afterFrom);

    // The old first edge may now belong to the other part, so the cut takes its place. The other
    // part can be walked only once its own first edge is stored.
    m_firstEdges[face.index()] = cut;
    m_firstEdges.push_back(cutTwin);
    for (const TopoMeshEdge edge : otherPart.edges())
        m_edges[edge.index()].face = otherPart.index();

    TopoMeshEdge rest(this, cut);
    for (const Point& position : via) {
        subdivideEdge(rest, position);
        // The split edge keeps its first half, so the next edge is what remains to be cut.
        rest = rest.next();
    }
    return {this, cut};
}

int TopoMesh::addEdge(int start, int face)
{
    // The size before the push is the index of the new edge.
    m_vertices[start].outgoing.push_back(int(m_edges.size()));
    m_edges.push_back({start, face});
    return int(m_edges.size()) - 1;
}

int TopoMesh::addEdgeAfter(int edge, int start)
{
    const int added = addEdge(start, m_edges[edge].face);
    // The old successor must be linked first; the second link overwrites it.
    link(added, m_edges[edge].next);
    link(edge, added);
    return added;
}

void TopoMesh::link(int edge, int next)
{
    m_edges[edge].next = next;
    m_edges[next].previous = edge;
}

void TopoMesh::pair(int edge, int twin)
{
    m_edges[edge].twin = twin;
    m_edges[twin].twin = edge;
}

void meshTwin(TopoMesh& mesh)
{
    for (const TopoMeshFace face : mesh.faces()) {
        for (const TopoMeshEdge edge : face.edges()) {
            for (const int index : mesh.m_vertices[edge.end().index()].outgoing) {
                const TopoMeshEdge other(&mesh, index);
                // The twin is tested anew for each candidate, so an edge gets one partner at most
                // and existing pairs stay. Where three faces share an edge, one may be left over.
                // An edge that starts and ends at one vertex must not pair with itself.
                if (!edge.twin() && !other.twin() && other != edge && other.end() == edge.start())
                    mesh.pair(edge.index(), index);
            }
        }
    }
}

std::vector<std::vector<TopoMeshEdge>> meshComputeBoundary(const TopoMesh& mesh)
{
    // Turns around the edge's end until an edge without a twin leaves it. With triangles 0 1 2 and
    // 0 2 3, the edge 1-2 leads to 2-0, across to 0-2 and on to 2-3.
    const auto nextOnBoundary = [](TopoMeshEdge edge) {
        edge = edge.next();
        while (edge.twin())
            edge = edge.twin().next();
        return edge;
    };

    std::vector<std::vector<TopoMeshEdge>> loops;
    std::set<TopoMeshEdge> listed;
    for (const TopoMeshFace face : mesh.faces()) {
        for (TopoMeshEdge edge : face.edges()) {
            if (edge.twin() || listed.count(edge))
                continue;
            loops.emplace_back();
            // The insertion both marks the edge and ends the loop when it comes round to a listed
            // one.
            for (; listed.insert(edge).second; edge = nextOnBoundary(edge))
                loops.back().push_back(edge);
        }
    }
    return loops;
}

BoundingBox meshBoundingBox(const TopoMesh& mesh)
{
    BoundingBox box;
    // Vertices without faces count too.
    for (const TopoMeshVertex vertex : mesh.vertices())
        box.extend(vertex.position());
    return box;
}

} // namespace hyGeom
