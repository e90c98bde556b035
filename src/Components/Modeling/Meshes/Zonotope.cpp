/*
 * Adds up the generators in every combination and takes the convex hull of the sums, as a triangle
 * fan in the plane or a polyhedron in space. Both go through subsetSums; the planar case lifts its
 * generators to z = 0 for that and drops z again before the hull.
 */
#include "Modeling/Meshes/Zonotope.h"

#include "Modeling/PointAccumulator.h"
#include "Shapes/Mesh/Operations.h"
#include "Shapes/Topo/ConvexHull.h"

using namespace hyGeom;
using namespace hyLinear;

namespace hyModeling {
namespace {

// At most 2^30 sums, whose indices still fit in an int.
constexpr std::size_t kMaxGenerators = 30;

// The distinct sums of subsets of the generators, in the order of the subsets' bit patterns. None
// for too many generators.
std::vector<Point> subsetSums(const std::vector<Vector>& generators)
{
    if (generators.size() > kMaxGenerators)
        return {};
    PointAccumulator sums;
    sums.addPoint(Point::origin);
    for (const Vector& generator : generators) {
        // The count is taken before the list grows, so a generator is added once to each older
        // sum. (1, 0), (0, 1) and (1, 1) give 7 points, not 8, as (1, 1) arises twice.
        for (std::size_t i = 0, count = sums.points().size(); i < count; ++i)
            sums.addPoint(sums.points()[i] + generator);
    }
    return sums.points();
}

} // namespace

bool createZonogon(const std::vector<Vector2>& generators, CompactMesh& mesh)
{
    std::vector<Vector> inSpace;
    for (const Vector2& generator : generators)
        inSpace.emplace_back(generator.x, generator.y, 0);
    const std::vector<Point> points = subsetSums(inSpace);
    std::vector<int> outline = convexHull2d(std::vector<Point2>(points.begin(), points.end()));
    if (outline.empty())
        return false;
    outline.push_back(outline.front());

    CompactMesh zonogon;
    Vector sum;
    for (const Point& point : points) {
        // The sums keep their indices as vertices, so the outline can be used as it is.
        zonogon.getVertices().emplace_back(point);
        sum += Vector(point);
    }
    // Serves as the centre's index and as the number of points. The sums are symmetric about half
    // the generators' total, so their mean is the centre: (2, 0) and (0, 1) give (1, 0.5).
    const int center = zonogon.getNumVertices();
    zonogon.getVertices().emplace_back(sum / center);
    zonogon.addLineStrip(outline);
    for (std::size_t i = 1; i < outline.size(); ++i)
        zonogon.getTriangles().push_back({center, outline[i - 1], outline[i]});
    meshComputeTriangleNormals(zonogon);
    mesh.swap(zonogon);
    return true;
}

hy::Reference<TopoMesh> createZonohedron(const std::vector<Vector>& generators)
{
    const std::vector<Point> points = subsetSums(generators);
    return convexHull3d(std::vector<PointFlt>(points.begin(), points.end()));
}

} // namespace hyModeling
