/*
 * Answers a ray query by testing each triangle of the mesh in turn, with a fallback for picking by
 * pixel. The screen query first tries the exact ray hit; only when that misses does it project the
 * vertices and look for the nearest triangle edge within the radius. Both searches shrink their
 * limit to the best result so far, and return an invalid coordinate when nothing qualifies.
 */
#include "Shapes/Mesh/RayIntersect.h"

using namespace hyLinear;

namespace hyGeom {
namespace {

// Lets no ray slip between two triangles through rounding.
constexpr double kWeightSlack = 1e-9;

MeshCoord nearestOnScreen(const CompactMesh& mesh, const ProjMatrixFlt& meshToViewport,
                          const Point2& pixel, double radius)
{
    std::vector<Tuple4> projected;
    for (const MeshVertex& vertex : mesh.getVertices())
        projected.push_back(Tuple4{vertex.x, vertex.y, vertex.z, 1} * meshToViewport);

    MeshCoord nearest;
    double nearest2 = radius * radius;
    for (int triangle = 0; triangle < mesh.getNumTriangles(); ++triangle) {
        for (int corner = 0; corner < 3; ++corner) {
            const int next = (corner + 1) % 3;
            const Tuple4& from = projected[mesh.getTriangles()[triangle][corner]];
            const Tuple4& to = projected[mesh.getTriangles()[triangle][next]];
            // Dividing by w gives no usable position for an end at or behind the eye, so such an
            // edge is skipped whole.
            if (from.w <= 0 || to.w <= 0)
                continue;
            const ParamLine2 edge(Point2(from.x, from.y) / from.w, Point2(to.x, to.y) / to.w);
            const double onScreen = edge.projectParamBounded(pixel);
            if (distance2(edge.eval(onScreen), pixel) > nearest2)
                continue;

            // Perspective shortens the far part of the edge.
            double weights[3] = {};
            // With onScreen 0.5, from.w 1 and to.w 3 this gives 0.5 / (0.5 + 1.5) = 0.25: the
            // middle on screen is a quarter of the way along the edge.
            weights[next] = onScreen * from.w / (onScreen * from.w + (1 - onScreen) * to.w);
            weights[corner] = 1 - weights[next];
            nearest = {triangle, weights[1], weights[2]};
            nearest2 = distance2(edge.eval(onScreen), pixel);
        }
    }
    return nearest;
}

ParamPlane trianglePlane(const CompactMesh& mesh, int triangle)
{
    const auto& [a, b, c] = mesh.getTriangles()[triangle];
    return {Point(mesh.getVertices()[a]), Point(mesh.getVertices()[b]),
            Point(mesh.getVertices()[c])};
}

} // namespace

// The triangle is used as an index, so isValid() must hold.
Point MeshCoord::evaluate(const CompactMesh& mesh) const
{
    return trianglePlane(mesh, triangle).eval(u, v);
}

MeshCoord meshRayIntersect(const CompactMesh& mesh, const Line& ray)
{
    MeshCoord nearest;
    Range1d ahead(0, HUGE_VAL);
    for (int triangle = 0; triangle < mesh.getNumTriangles(); ++triangle) {
        const ParamPlane plane = trianglePlane(mesh, triangle);
        const double approach = dot(ray.direction, plane.normal);
        // The ray runs parallel to the plane, and the division below would have no meaning.
        if (approach == 0)
            continue;
        const double distance = -plane.eval(ray.origin) / approach;
        if (!ahead.contains(distance))
            continue;
        const Point2 weights = projectParam(ray.eval(distance), plane);
        if (weights.x >= -kWeightSlack && weights.y >= -kWeightSlack &&
            weights.x + weights.y <= 1 + kWeightSlack) {
            nearest = {triangle, weights.x, weights.y};
            // From here on, a triangle that is hit farther away than this no longer counts.
            ahead.max = distance;
        }
    }
    return nearest;
}

MeshCoord meshRayIntersectScreen(const CompactMesh& mesh, const ProjMatrixFlt& meshToViewport,
                                 int x, int y, int radius, const Line& ray)
{
    const MeshCoord hit = meshRayIntersect(mesh, ray);
    return hit.isValid() ? hit : nearestOnScreen(mesh, meshToViewport, Point2(x, y), radius);
}

} // namespace hyGeom
