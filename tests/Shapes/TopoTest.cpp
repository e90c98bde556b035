/*
 * Tests mesh editing, convex hulls and constrained triangulation on grids, random points and
 * regular shapes. Areas and volumes show that the results cover what they should, and index lists
 * pin down the corners chosen. Input that has no valid answer, such as points on a line or
 * required edges that cross, must give an empty result and not a partial one.
 */
#include "Keel/Linear/AffineMatrix2.h"
#include "Keel/Linear/Queries.h"
#include "Shapes/Spatial/Sampling.h"
#include "Shapes/Topo/ConvexHull.h"
#include "Shapes/Topo/Triangulate.h"
#include "Support/CompactMeshes.h"

#include <gtest/gtest.h>

using namespace compact;
using namespace hyGeom;
using namespace hyLinear;
using Tess2dConstrainedTriangulate::triangulate;

namespace {

void expectCoverOfHull(const std::vector<Point2>& sites, const std::vector<MeshTriangle>& triangles)
{
    double covered = 0;
    for (const auto& [a, b, c] : triangles) {
        // Positive areas rule out flat and reversed triangles. With those excluded, an overlap
        // raises the sum above the hull's area and a gap lowers it.
        EXPECT_GT(area(sites, {a, b, c}), 0);
        covered += area(sites, {a, b, c});
    }
    EXPECT_NEAR(covered, area(sites, convexHull2d(sites)), 1e-9);
}

TEST(TopoMesh, EditsKeepTwinsAndFansTrue)
{
    TopoMesh mesh;
    std::vector<TopoMeshVertex> v;
    for (const Point2& point : gridPoints(3))
        v.push_back(mesh.allocVertex(Point(point)));
    for (const int i : {0, 1, 3, 4})
        mesh.allocQuad(v[i], v[i + 1], v[i + 4], v[i + 3]);
    // Quads are added without knowledge of one another, so the twins must be joined before the
    // boundary and fan checks below mean anything.
    meshTwin(mesh);
    EXPECT_FALSE(v[4].onBoundary());
    // Around a boundary vertex the edges come in order from the open side: first along the border
    // to v[2], then inward to v[4].
    EXPECT_EQ(v[1].edges().at(0).end(), v[2]);
    EXPECT_EQ(v[1].edges().at(1).end(), v[4]);

    const TopoMeshFace corner = mesh.faces().front();
    const TopoMeshVertex middle = mesh.subdivideEdge(corner.adjacent(v[1]), {1, 0.5, 0});
    EXPECT_EQ(corner.adjacent(v[1]).twin().start(), middle);
    // The cut runs from (0, 0) through (0.5, 0.5) to (1, 0.5). The corner face keeps the part
    // above it, 1 - 0.375 = 0.625, and the twin side of the cut belongs to the new face below.
    const TopoMeshEdge cut = mesh.subdivideFace(corner, v[0], middle, {{0.5, 0.5, 0}});
    EXPECT_DOUBLE_EQ(corner.areaVector().z / 2, 0.625);
    mesh.deleteFace(cut.twin().face());
    EXPECT_TRUE(middle.onBoundary());
    // The outline had 8 points. Removing the lower piece adds the two points of the cut, and v[1]
    // stays because the next quad still uses it.
    EXPECT_EQ(meshComputeBoundary(mesh).at(0).size(), 10u);

    mesh.deleteVertex(v[8]);
    // Four quads became five faces by the cut, then lost one to deleteFace and one with v[8]. Nine
    // vertices gained two and lost one.
    EXPECT_EQ(mesh.getNumFaces(), 3);
    EXPECT_EQ(mesh.getNumVertices(), 10);
    EXPECT_TRUE(v[4].onBoundary());
}

TEST(ConvexHull, ATurnedCubeFullOfPointsHasSixFaces)
{
    const AffineMatrix turn = AffineMatrix().translate(7, -3, 5).rotate(0.9, Normal(1, 2, 3));
    std::vector<PointFlt> points;
    for (int z = 0; z < 5; ++z) {
        for (const Point2& point : gridPoints(5))
            points.emplace_back(Point(point, z) * turn);
    }
    // Turning the grid in float rounds the points slightly off their planes, so the hull has to
    // merge nearly flat facets to arrive at 6 faces and 8 corners. The side is 4, hence a volume
    // of 64.
    const auto hull = convexHull3d(points);
    ASSERT_TRUE(hull);
    EXPECT_EQ(hull->getNumFaces(), 6);
    EXPECT_EQ(hull->getNumVertices(), 8);
    EXPECT_NEAR(volume(*hull), 64, 1e-3);
    EXPECT_TRUE(meshComputeBoundary(*hull).empty());
}

TEST(ConvexHull, EvenlySpreadDirectionsEncloseNearlyTheSphere)
{
    std::vector<PointFlt> points;
    for (const Normal& direction : computeQuasiRandomSphereSampling(2000))
        points.emplace_back(direction);
    EXPECT_NEAR(volume(*convexHull3d(points)), 4 * kPi / 3, 0.02);
}

TEST(ConvexHull, FlatInputHasNoHullButNearlyFlatInputHas)
{
    std::vector<PointFlt> points = randomPoints<PointFlt>(200);
    // The cloud stays very thin but not flat, so a fixed thickness limit that rejected it would be
    // wrong here. Only the exact z = 1 below has no volume.
    for (PointFlt& point : points)
        point.z *= 1e-8f;
    ASSERT_TRUE(convexHull3d(points));
    EXPECT_GT(volume(*convexHull3d(points)), 0);
    for (PointFlt& point : points)
        point.z = 1;
    EXPECT_FALSE(convexHull3d(points));
    EXPECT_FALSE(convexHull3d({{0, 0, 0}, {0, 0, 0}}));
    EXPECT_FALSE(convexHull3d({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, NAN}}));

    // The corners come counterclockwise from index 0, and points in the middle of a side are left
    // out.
    EXPECT_EQ(convexHull2d(gridPoints(3)), (std::vector{0, 2, 8, 6}));
    EXPECT_TRUE(convexHull2d({{0, 0}, {3, 4}, {6, 8}}).empty());
    EXPECT_EQ(diameter({{0, 0}, {6, 8}, {3, 4}}), 10);
}

TEST(Triangulate, NoSiteLiesInACircumcircleAndTheHullIsCovered)
{
    std::vector<Point2> turnedGrid = gridPoints(7);
    for (Point2& point : turnedGrid)
        point = point * AffineMatrix2().translate(100, 50).rotate(0.3);
    for (const auto& sites : {randomPoints<Point2>(3), randomPoints<Point2>(80), gridPoints(2),
                              gridPoints(6), turnedGrid, regularPolygon(12)}) {
        const std::vector<MeshTriangle> triangles = triangulate(sites);
        expectCoverOfHull(sites, triangles);
        for (const auto& [a, b, c] : triangles) {
            Point center;
            ASSERT_TRUE(circumcenter(Point(sites[a]), Point(sites[b]), Point(sites[c]), center));
            // Grids and regular polygons have many sites on one circle, where several
            // triangulations are equally good. The small allowance accepts any of them.
            for (const Point2& site : sites)
                EXPECT_GE(distance(Point2(center), site),
                          distance(Point2(center), sites[a]) - 1e-9);
        }
    }
    EXPECT_TRUE(triangulate({{0, 0}, {1, 1}, {2, 2}, {5, 5}}).empty());
}

TEST(Triangulate, RequiredEdgesAppearOrTheCallFails)
{
    const std::vector<Point2> sites = randomPoints<Point2>(60);
    for (int far = 1; far < 30; ++far) {
        // The two lists are read in pairs, so this requires the edge from site 0 to site far.
        const std::vector<MeshTriangle> triangles = triangulate(sites, {0}, {far});
        expectCoverOfHull(sites, triangles);
        EXPECT_TRUE(std::any_of(triangles.begin(), triangles.end(), [&](const MeshTriangle& t) {
            return std::count(t.begin(), t.end(), 0) && std::count(t.begin(), t.end(), far);
        }));
    }
    // These pairs are 0-3 and 1-2, the two diagonals of a square, which cannot both be edges.
    EXPECT_TRUE(triangulate(gridPoints(2), {0, 1}, {3, 2}).empty());
    // The line from 0 to 8 passes through site 4, so it cannot be one edge; in the next call site
    // 9 does not exist.
    EXPECT_TRUE(triangulate(gridPoints(3), {0}, {8}).empty());
    EXPECT_TRUE(triangulate(gridPoints(3), {0}, {9}).empty());
}

} // namespace
