/*
 * Finds the low points of a mesh in two stages. A pass over the triangles compares heights, and
 * the vertices that pass are judged by their normal or, where that is split, by the shape of the
 * surface around them. Heights are taken from the plane and the normal test uses `up`, so the two
 * must point the same way.
 */
#include "Slicer/Supports/Overhangs/VertexMinima.h"

#include "Keel/Linear/Queries.h"
#include "Shapes/Topo/ConvexHull.h"
#include "Weft/VertexRings.h"

#include <algorithm>
#include <set>

namespace zoSLC {
namespace {

using namespace hyLinear;
using zoWFT::VertexID;

// Exactly flat, which points on one line are too.
bool isFlat(const std::vector<PointFlt>& points)
{
    if (points.size() < 3)
        return true;
    const PointFlt &p0 = points[0], &p1 = points[1];
    // The third point must span a plane with the first two, or the products below would be zero
    // whatever the other points are.
    const auto p2 = std::find_if(points.begin() + 2, points.end(), [&](const PointFlt& p) {
        return !areCollinear(p0, p1, p, epsilonTolFlt);
    });
    return p2 == points.end() || std::all_of(p2 + 1, points.end(), [&](const PointFlt& q) {
               return dot(*p2 - q, cross(p1 - q, p0 - q)) == 0;
           });
}

bool isOutsideHull(const Point& point, const std::vector<PointFlt>& points)
{
    const auto hull = hyGeom::convexHull3d(points);
    if (!hull)
        return true; // flat but for rounding
    const std::vector<hyGeom::TopoMeshFace> faces = hull->faces();
    // One face with the point in front of it is enough. A point exactly on the hull's surface is
    // not outside.
    return std::any_of(faces.begin(), faces.end(), [&](const hyGeom::TopoMeshFace& face) {
        return dot(point - face.vertices().front().position(), face.areaVector()) > 0;
    });
}

// Whether the vertex is a peak of the solid: the cone from it to its neighbours holds material,
// and the neighbours do not enclose it.
bool isConvex(const zoWFT::Mesh& mesh, VertexID vertex)
{
    const zoWFT::PositionAttribute& positions = mesh.getPosition3f();
    const zoWFT::SortedVertex1Ring ring(&mesh, vertex);
    const auto farEdge = [&](size_t i) {
        return mesh.getEdgeVertices(mesh.findFaceEdge(ring[i], vertex).next());
    };
    const Point apex = positions[vertex];
    const auto offset = [&](VertexID neighbour) { return Point(positions[neighbour]) - apex; };

    double volume = 0;
    std::set<VertexID> neighbours;
    // The far edges form a rim, which is split into a fan from its first corner. The first and
    // last edges touch that corner and would add nothing: with a ring of four, i takes the values
    // 1 and 2.
    for (size_t i = 1; i + 1 < ring.size(); ++i) {
        const VertexID first = farEdge(0).first;
        const auto [a, b] = farEdge(i);
        volume += dot(offset(first), cross(offset(b), offset(a)));
        neighbours.insert({first, a, b});
    }
    // The sum is six times the signed volume. Written this way, the test also turns away NaN and a
    // ring of fewer than three, whose sum stays 0.
    if (!(volume > 0))
        return false;

    std::vector<PointFlt> points;
    for (VertexID neighbour : neighbours)
        points.push_back(positions[neighbour]);
    return isFlat(points) || isOutsideHull(apex, points);
}

// By vertex: whether all its neighbours are strictly higher.
std::vector<bool> findLowest(const PlacedSurface& surface, const Plane& plane)
{
    const zoWFT::Mesh& mesh = surface.mesh();
    std::vector<float> heights(mesh.maxVertexID());
    for (VertexID vertex : mesh.vertices())
        heights[vertex] = float(plane.eval(surface.position(vertex)));

    std::vector<bool> lowest(heights.size(), true);
    for (const zoWFT::Triangle& triangle : mesh.triangleArray()) {
        for (VertexID vertex : triangle) {
            for (VertexID other : triangle) {
                // Equal heights rule out both vertices, so a level edge or a flat bottom has no
                // minimum.
                if (other != vertex && heights[other] <= heights[vertex])
                    lowest[vertex] = false;
            }
        }
    }
    return lowest;
}

} // namespace

std::vector<VertexID> findVertexMinima(const PlacedSurface& surface, const Normal& up,
                                       const Plane& plane)
{
    const zoWFT::Mesh& mesh = surface.mesh();
    const zoWFT::NormalAttribute& normals = mesh.getNormal3f();
    const std::vector<bool> lowest = findLowest(surface, plane);
    const auto pointsDown = [&](VertexID vertex) {
        return normals.hasSplitNormal(vertex) ? isConvex(mesh, vertex)
                                              : dot(surface.normal(normals[vertex]), up) < 0;
    };

    std::vector<VertexID> minima;
    for (VertexID vertex : mesh.vertices()) {
        // The height goes first, so that rings and hulls are built only for vertices that passed
        // it.
        if (lowest[vertex] && pointsDown(vertex))
            minima.push_back(vertex);
    }
    return minima;
}

} // namespace zoSLC
