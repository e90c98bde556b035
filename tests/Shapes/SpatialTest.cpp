/*
 * Tests the spatial searches by comparing them with brute force or with hits that can be worked
 * out by hand. The octree, grid and scan converters report through callbacks that count or record
 * visits, so items that are missed or visited twice show up. The solids and the ray caster return
 * positions as multiples of the direction given, so expected values scale with its length.
 */
#include "Shapes/Mesh/RayIntersect.h"
#include "Shapes/Spatial/Octree.h"
#include "Shapes/Spatial/ParticleGrid.h"
#include "Shapes/Spatial/RayCaster.h"
#include "Shapes/Spatial/ScanConverter.h"
#include "Shapes/Spatial/Solids.h"
#include "Support/CompactMeshes.h"

#include <gmock/gmock.h>

#include <set>

using namespace compact;
using namespace hyGeom;
using namespace hyLinear;
using testing::DoubleNear;
using testing::ElementsAre;

namespace {

TEST(Octree, EveryPointIsInOneCellAndCellsComeNearestFirst)
{
    std::vector<PointFlt> points = randomPoints<PointFlt>(1000);
    // A hundred copies of one point cannot be parted by splitting a cell, so the tree has to stop
    // dividing and still list them all.
    points.resize(1100, points.front());
    const Point query(0.2, -3, 0.4);
    std::vector<int> visits(points.size());
    double reached2 = 0;
    Octree(points).visitNearestFirst(query, [&](const Octree::Cell& cell) {
        EXPECT_GE(cell.distance2, reached2);
        reached2 = cell.distance2;
        for (const int id : cell.ids) {
            EXPECT_GE(distance2(points[id], query), cell.distance2);
            ++visits[id];
        }
        return true;
    });
    EXPECT_THAT(visits, testing::Each(1));
    // The query is 3 below the plane y = 0, so the squared distances must pass 9. This guards
    // against cells that report zero, which would satisfy the checks above.
    EXPECT_GT(reached2, 9);
}

TEST(ParticleGrid, FindsAllThatBruteForceFinds)
{
    const std::vector<PointFlt> points = randomPoints<PointFlt>(500);
    ParticleGrid grid({0.3, 0.3, 0.3}, 0.2f);
    for (std::uint32_t id = 0; id < points.size(); ++id)
        grid.insert(id, points[id]);
    // The radii are smaller than a cell of 0.2, wider than two cells, and so large that the range
    // of cells could not be counted in an int.
    for (const float radius : {0.05f, 0.45f, 1e30f}) {
        std::multiset<std::uint32_t> found;
        grid.visitNear(points[7], radius, [&](std::uint32_t id) { return found.insert(id), true; });
        EXPECT_EQ(found.size() == points.size(), radius > 2);
        // The search may also report points beyond the radius; what it may not do is miss a near
        // one or give it twice. The size check above keeps it from simply returning everything for
        // the small radii.
        for (std::uint32_t id = 0; id < points.size(); ++id)
            EXPECT_TRUE(found.count(id) == 1 || distance(points[id], points[7]) > radius);
    }
}

TEST(ScanConverter, AFanThroughPixelCentresCoversEachPixelOnce)
{
    // The hub and the spokes lie on sample points, and the rim outside the grid.
    const MeshVertex hub(3.5 / 8, 3.5 / 8, 0);
    const VectorFlt spokes[] = {{2, 0, 0},  {2, 2, 0},   {0, 2, 0},  {-2, 1, 0},
                                {-2, 0, 0}, {-2, -2, 0}, {0, -2, 0}, {2, -2, 0}};
    std::vector<int> hits(64);
    for (int i = 0; i < 8; ++i) {
        VectorFlt b = spokes[i], c = spokes[(i + 1) % 8];
        // Turning over triangles 0, 3 and 6 mixes the windings, so the rule for pixels on a shared
        // edge must not depend on winding.
        if (i % 3 == 0)
            std::swap(b, c);
        MeshScanConverter(8, 8).scan(
            hub, hub + b, hub + c, [&](int column, int row, float u, float v) {
                EXPECT_TRUE(
                    equivalent(hub + b * u + c * v, Point(column + 0.5, row + 0.5, 0) / 8, 1e-6));
                // The count is at least 1 and so converts to true, which lets the scan go on.
                return ++hits.at(8 * row + column);
            });
    }
    EXPECT_THAT(hits, testing::Each(1));
}

TEST(ScanConverter, ASegmentIsClippedAndWalkedInOrder)
{
    const auto pixelsOf = [](const MeshVertex& from, const MeshVertex& to) {
        std::vector<int> pixels;
        double reached = 0;
        LineScanConverter(4, 4).scan(from, to, [&](int column, int row, double t) {
            // The exchange stores the new t and yields the last one, so each step is compared with
            // the one before it.
            EXPECT_GE(t, std::exchange(reached, t));
            pixels.push_back(10 * row + column);
            return true;
        });
        return pixels;
    };
    // Pixels are written as row then column. The line enters from the right at height 0.45 and
    // leaves at 0.35, which on four rows is 1.8 to 1.4, so it stays in row 1.
    EXPECT_THAT(pixelsOf({2, 0.55, 0}, {-1, 0.25, 0}), ElementsAre(13, 12, 11, 10));
    EXPECT_THAT(pixelsOf({0.1, 0.1, 0}, {0.6, 0.3, 0}), ElementsAre(0, 1, 11, 12));
    // Both ends fall on the same spot of the grid and differ only in depth, which still gives one
    // pixel.
    EXPECT_THAT(pixelsOf({0.6, 0.6, 0}, {0.6, 0.6, 9}), ElementsAre(22));
    // The line reaches x = 0 at a height of about 2.17, past the grid, although its bounding box
    // overlaps it.
    EXPECT_THAT(pixelsOf({-1, 0.5, 0}, {0.5, 3, 0}), ElementsAre());
    EXPECT_THAT(pixelsOf({NAN, 0.5, 0}, {0.5, 0.5, 0}), ElementsAre());
}

TEST(Solids, LinesEnterBeforeTheyLeave)
{
    // At 0.6 from the axis of a unit circle the half chord is 0.8. The first line runs downward,
    // so z from 4.2 to 5.8 becomes t from -5.8 to -4.2.
    const Line down(Point(0.6, 0, 0), -Normal::unitZ), across(Point(0, 0.6, 1), Normal::unitX);
    const std::pair<std::optional<Range1d>, Range1d> cases[] = {
        {lineSphereIntersect(down, {0, 0, 5}, 1), {-5.8, -4.2}},
        {lineCappedCylinderIntersect(down, 2, 1, 3), {-3, 0}},
        {lineCappedCylinderIntersect(across, 2, 1, 3), {-0.8, 0.8}},
        {lineCapsuleIntersect(down, 1, 3), {-3.8, 0.8}},
    };
    for (const auto& [found, expected] : cases) {
        ASSERT_TRUE(found);
        EXPECT_NEAR(found->min, expected.min, 1e-12);
        EXPECT_NEAR(found->max, expected.max, 1e-12);
    }
    // The line runs at z = 1, just above a cylinder 0.9 high.
    EXPECT_FALSE(lineCappedCylinderIntersect(across, 2, 1, 0.9));
    EXPECT_FALSE(lineCapsuleIntersect(down, 0.5, 3));
}

TEST(Solids, AConeHasOneNappe)
{
    const auto cuts = [](const Point& from, const Vector& direction) {
        return lineConeIntersect({from, direction}, {Point::origin, -Normal::unitZ}, kPi / 4);
    };
    // At z = -2 the cone is 2 wide on either side. From x = -4 in steps of 2, the line meets it at
    // t = 1 and t = 3.
    EXPECT_THAT(cuts({-4, 0, -2}, {2, 0, 0}),
                ElementsAre(DoubleNear(1, 1e-9), DoubleNear(3, 1e-9)));
    EXPECT_THAT(cuts({-4, 0, 2}, {2, 0, 0}), ElementsAre());
    // This direction runs parallel to one side of the cone, so there is a single crossing where 4
    // - t = t.
    EXPECT_THAT(cuts({-4, 0, 0}, {1, 0, -1}), ElementsAre(DoubleNear(2, 1e-9)));
}

TEST(RayCaster, AgreesWithTestingEveryTriangle)
{
    CompactMesh mesh(randomPoints<PointFlt>(90), {});
    for (int i = 0; i < 90; i += 3)
        mesh.getTriangles().push_back({i, i + 1, i + 2});
    const RayCaster caster(mesh.getVertices(), mesh.getTriangles());
    for (const Point& start : randomPoints<Point>(100, 2)) {
        const ParamLine ray(start, Point(0.1, 0, 0));
        const MeshCoord expected = meshRayIntersect(mesh, Line(ray));
        const std::optional<RayHit> hit = caster.firstHit(ray);
        // A miss is mapped to -1, the triangle that the brute-force search gives for no hit.
        ASSERT_EQ(hit ? hit->triangle : -1, expected.triangle);
        EXPECT_TRUE(!hit || equivalent(ray.eval(hit->t), expected.evaluate(mesh), 1e-4));
    }
}

TEST(RayCaster, AllHitsEndWhereTheSegmentEnds)
{
    const CompactMesh cube = unitCube();
    const RayCaster caster(cube.getVertices(), cube.getTriangles());
    const ParamLine ray(Point(0.3, 0.6, -1), Vector(0, 0, 4));
    const std::vector<RayHit> hits = caster.allHits(ray);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].normal, -Vector::unitZ);
    // The segment climbs 4 units from z = -1, so it meets the cube at t = 0.25 and 0.5. The limit
    // of 0.4 below keeps only the first.
    EXPECT_NEAR(hits[1].t, 0.5, 1e-6);
    EXPECT_EQ(caster.allHits(ray, 0.4).size(), 1u);
    EXPECT_FALSE(RayCaster({}, {}).firstHit(ray));
}

} // namespace
