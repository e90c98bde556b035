/*
 * Builds planar hulls with one sort and two sweeps, and spatial hulls by turning Qhull's facets
 * into a half-edge mesh. The planar corner list serves both the hull query and the diameter, which
 * differ in what they do with points on one line. In space, the corners of a facet must be ordered
 * around its normal before it can become a face, and twins are linked once every face exists.
 */
#include "Shapes/Topo/ConvexHull.h"

#include "Keel/String.h"
#include "Shapes/Topo/QhullFacets.h"

#include <algorithm>
#include <numeric>
#include <tuple>

using namespace hyLinear;

namespace hyGeom {
namespace {

// Andrew's monotone chain. Points on one line give that line's two ends.
std::vector<int> hullCorners(const std::vector<Point2>& points)
{
    std::vector<int> order(points.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        return std::tie(points[a].x, points[a].y, a) < std::tie(points[b].x, points[b].y, b);
    });

    std::vector<int> hull;
    const auto turnsLeft = [&](int next) {
        const Point2& last = points[hull.back()];
        // Strict, so a middle point on a line goes: (0,0), (1,0), (2,0) give 0 and the second is
        // popped. Repeated points go the same way.
        return cross2(last - points[hull[hull.size() - 2]], points[next] - last) > 0;
    };
    for (int half = 0; half < 2 && !order.empty(); ++half) {
        // The first pass makes the lower chain, the second the upper one. Counting from here keeps
        // the second from popping the first's corners.
        const std::size_t start = hull.size();
        for (const int next : order) {
            while (hull.size() >= start + 2 && !turnsLeft(next))
                hull.pop_back();
            hull.push_back(next);
        }
        // The last point of a pass opens the other pass. A lone point is thus removed both times
        // and leaves an empty hull.
        hull.pop_back();
        std::reverse(order.begin(), order.end());
    }
    return hull;
}

std::vector<QhullFacet> hullFacets(const std::vector<PointFlt>& points)
{
    std::vector<double> coordinates;
    coordinates.reserve(3 * points.size());
    double largest = 0;
    for (const PointFlt& point : points) {
        coordinates.insert(coordinates.end(), {point.x, point.y, point.z});
        largest = std::max(largest, Vector(point).length());
    }

    // Told how coarsely the input was rounded, Qhull merges the faces that were flat before. A
    // cloud that is thinner than that is taken at its word instead.
    const double roundOff = largest * std::numeric_limits<float>::epsilon();
    // For a farthest point at length 100 this passes about 1.2e-5.
    std::vector<QhullFacet> facets =
        qhullFacets(coordinates, 3, hyString::format("Q12 E%g", roundOff));
    return facets.empty() ? qhullFacets(coordinates, 3, "Q12") : facets;
}

void sortCounterClockwise(QhullFacet& facet, const std::vector<PointFlt>& points)
{
    // The mean of a convex facet's corners lies inside it, so sorting by angle around it gives the
    // boundary order.
    Point center;
    for (const int index : facet.points)
        center += Vector(points[index]) / double(facet.points.size());
    const ParamPlane plane(Plane(center, facet.normal));
    const auto angle = [&](int index) {
        return unitCircleRotation(points[index] - center, plane.u, plane.v, false);
    };
    std::sort(facet.points.begin(), facet.points.end(),
              [&](int a, int b) { return angle(a) < angle(b); });
}

} // namespace

std::vector<int> convexHull2d(const std::vector<Point2>& points)
{
    const std::vector<int> hull = hullCorners(points);
    return hull.size() < 3 ? std::vector<int>() : hull;
}

double diameter(const std::vector<Point2>& points)
{
    // The two points farthest apart are hull corners, so only those are compared. Collinear points
    // still count here through their two ends; no point or one gives 0.
    const std::vector<int> hull = hullCorners(points);
    double largest2 = 0;
    for (std::size_t i = 0; i < hull.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j)
            largest2 = std::max(largest2, distance2(points[hull[i]], points[hull[j]]));
    }
    return std::sqrt(largest2);
}

hy::Reference<TopoMesh> convexHull3d(const std::vector<PointFlt>& points)
{
    std::vector<QhullFacet> facets = hullFacets(points);
    if (facets.empty())
        return nullptr;

    auto hull = hy::make<TopoMesh>();
    // By input index, null until a facet uses the point. Faces thereby share vertices, and points
    // that are no corner get none.
    std::vector<TopoMeshVertex> vertices(points.size());
    for (QhullFacet& facet : facets) {
        sortCounterClockwise(facet, points);
        std::vector<TopoMeshVertex> loop;
        for (const int index : facet.points) {
            if (!vertices[index])
                vertices[index] = hull->allocVertex(points[index]);
            loop.push_back(vertices[index]);
        }
        hull->allocFace(loop);
    }
    meshTwin(*hull);
    return hull;
}

} // namespace hyGeom
