/*
 * Joins two loops by a band of quads, either between bare point loops or between two faces of a
 * merged mesh. Both paths match a start vertex by angle, walk the second loop backwards because
 * the two sides face each other, and hand the aligned loops to the free `bridge`, which pairs them
 * index by index; meshTwin runs once the quads are in. SkeletonMeshMerge copies its sources once,
 * and its face map then tracks which copies can still be bridged.
 */
#include "Modeling/Meshes/Skinning.h"

#include <algorithm>
#include <cstdio>

using namespace hyGeom;
using namespace hyLinear;

namespace hyModeling {
namespace {

// Whether angles run once around from the plane's first axis, or from it to both sides.
enum class Sweep { FullTurn, EitherSide };

// The first of the points whose angle in the plane is the smallest.
int startIndex(const std::vector<Point>& points, const ParamPlane& plane, Sweep sweep)
{
    // With points at 350 and 20 degrees, a full turn picks the one at 20. Measured to either side,
    // 350 counts as 10 and wins.
    const auto angle = [&](const Point& point) {
        const Normal direction = plane.eval(projectParam(point, plane)) - plane.origin;
        return std::abs(unitCircleRotation(direction, Normal(plane.u), Normal(plane.v),
                                           sweep == Sweep::FullTurn));
    };
    const auto first =
        std::min_element(points.begin(), points.end(),
                         [&](const Point& a, const Point& b) { return angle(a) < angle(b); });
    return int(first - points.begin());
}

template <class T>
std::vector<T> forwardsFrom(int start, std::vector<T> loop)
{
    std::rotate(loop.begin(), loop.begin() + start, loop.end());
    return loop;
}

// Keeps the start in front and reverses the rest: from 1, {0, 1, 2, 3} becomes {1, 2, 3, 0} and
// then {1, 0, 3, 2}. The loop must not be empty.
template <class T>
std::vector<T> backwardsFrom(int start, std::vector<T> loop)
{
    loop = forwardsFrom(start, std::move(loop));
    std::reverse(loop.begin() + 1, loop.end());
    return loop;
}

std::vector<TopoMeshVertex> allocVertices(TopoMesh& mesh, const std::vector<Point>& points)
{
    std::vector<TopoMeshVertex> vertices;
    for (const Point& point : points)
        vertices.push_back(mesh.allocVertex(point));
    return vertices;
}

// In the order of the face's vertices, so an index into the result is also one into
// `face.vertices()`.
std::vector<Point> corners(TopoMeshFace face)
{
    std::vector<Point> points;
    for (const TopoMeshVertex vertex : face.vertices())
        points.push_back(vertex.position());
    return points;
}

// Around the centroid, with the first axis towards the first vertex.
ParamPlane faceFrame(TopoMeshFace face)
{
    const Point center = face.centroid();
    const TopoMeshEdge edge = face.edges().front();
    const Vector toFirst = edge.start().position() - center;
    const Vector normal = cross(toFirst, edge.end().position() - center);
    return {center, normal, toFirst, cross(normal, toFirst)};
}

// The vertex of face B that A's first vertex comes nearest to when A is turned to face B.
int facingVertex(TopoMeshFace faceA, TopoMeshFace faceB)
{
    const ParamPlane frameA = faceFrame(faceA), frameB = faceFrame(faceB);
    // Turns A's frame until its normal is opposite to B's, while its first axis still points to
    // A's first vertex. Only directions are compared, so the origin can move to B's centre.
    ParamPlane probe = frameA * AffineMatrix().rotate(frameA.normal, -frameB.normal);
    probe.origin = frameB.origin;
    return startIndex(corners(faceB), probe, Sweep::EitherSide);
}

} // namespace

// Loops of three give (A0, A1, B1, B0), (A1, A2, B2, B1) and (A2, A0, B0, B2). The call of
// meshTwin is left to the caller.
void bridge(hy::Reference<TopoMesh> mesh, const std::vector<TopoMeshVertex>& loopA,
            const std::vector<TopoMeshVertex>& loopB, std::vector<TopoMeshFace>& faces)
{
    faces.clear();
    if (loopB.size() < loopA.size())
        return;
    for (std::size_t i = 0; i < loopA.size(); ++i) {
        const std::size_t next = (i + 1) % loopA.size();
        faces.push_back(mesh->allocQuad(loopA[i], loopA[next], loopB[next], loopB[i]));
    }
}

SkinPrimitive::SkinPrimitive(const ParamPlane& planeA, double /*sizeA*/, const ParamPlane& planeB,
                             double /*sizeB*/)
    : m_planeA(planeA), m_planeB(planeB)
{}

hy::Reference<TopoMesh> SkinPrimitive::alignAndSkin(const std::vector<Point>& loopA,
                                                    const std::vector<Point>& loopB,
                                                    TopoMeshFace& /*faceA*/,
                                                    TopoMeshFace& /*faceB*/) const
{
    // backwardsFrom needs a first element, and a longer loop B would be joined only in part.
    if (loopA.empty() || loopA.size() != loopB.size())
        return nullptr;

    auto mesh = hy::make<TopoMesh>();
    const auto ringA =
        allocVertices(*mesh, forwardsFrom(startIndex(loopA, m_planeA, Sweep::FullTurn), loopA));
    const auto ringB =
        allocVertices(*mesh, backwardsFrom(startIndex(loopB, m_planeB, Sweep::FullTurn), loopB));
    std::vector<TopoMeshFace> quads;
    bridge(mesh, ringA, ringB, quads);
    meshTwin(*mesh);
    return mesh;
}

SkeletonMeshMerge::SkeletonMeshMerge(const std::vector<hy::Reference<TopoMesh>>& sources)
{
    std::printf("To make one: %d\n", int(sources.size()));
    for (const hy::Reference<TopoMesh>& source : sources) {
        // A new map for each source. Vertices are copied one to one, so those that coincide in
        // different sources stay apart.
        std::map<TopoMeshVertex, TopoMeshVertex> vertexMap;
        for (const TopoMeshVertex vertex : source->vertices())
            vertexMap[vertex] = m_merged->allocVertex(vertex.position());
        for (const TopoMeshFace face : source->faces()) {
            std::vector<TopoMeshVertex> loop = face.vertices();
            for (TopoMeshVertex& vertex : loop)
                vertex = vertexMap.at(vertex);
            // One map holds the faces of all sources, so lookups rest on handles from different
            // meshes being unequal.
            m_faceMap[face] = m_merged->allocFace(loop);
        }
    }
    meshTwin(*m_merged);
    std::printf("#of vertices : %d \n", m_merged->getNumVertices());
    std::printf("No of Faces: %d \n", m_merged->getNumFaces());
    std::puts("concatentaed into one....");
}

TopoMeshFace SkeletonMeshMerge::targetFace(TopoMeshFace source) const
{
    const auto entry = m_faceMap.find(source);
    return entry == m_faceMap.end() ? TopoMeshFace() : entry->second;
}

void SkeletonMeshMerge::meshFaces(const TopoMesh* source, std::vector<TopoMeshFace>& faces) const
{
    faces.clear();
    for (const TopoMeshFace face : source->faces()) {
        if (const TopoMeshFace target = targetFace(face))
            faces.push_back(target);
    }
}

void SkeletonMeshMerge::bridge(TopoMeshFace faceA, TopoMeshFace faceB,
                               std::vector<TopoMeshFace>& faces)
{
    faces.clear();
    const TopoMeshFace targetA = targetFace(faceA), targetB = targetFace(faceB);
    // A bridged face has no entry left in the map, so its target is null and a second attempt
    // stops here.
    if (!targetA || !targetB || targetA == targetB)
        return;
    const std::vector<TopoMeshVertex> loopA = targetA.vertices(), loopB = targetB.vertices();
    if (loopA.empty() || loopA.size() != loopB.size())
        return;

    // Reads both faces, so it comes before they are deleted. Loop A keeps its order, because the
    // result is matched to A's first vertex.
    const int startB = facingVertex(targetA, targetB);
    std::printf("index : %d\n", startB);

    m_merged->deleteFace(targetA);
    m_merged->deleteFace(targetB);
    m_faceMap.erase(faceA);
    m_faceMap.erase(faceB);
    // Qualified, since the member of the same name hides the free function. The tube is built on
    // the corner vertices of the two deleted faces.
    hyModeling::bridge(m_merged, loopA, backwardsFrom(startB, loopB), faces);
    meshTwin(*m_merged);
}

} // namespace hyModeling
