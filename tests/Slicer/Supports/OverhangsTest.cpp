/*
 * Checks which faces, edges and vertices of a placed mesh are reported as needing support, and how
 * overhangs are scored to rank printing directions. Small meshes are built by hand so that the
 * expected areas, creases and lowest points follow from their corners. The region tests go through
 * regionsOf, which fixes the settings, and the ranking tests compare the sampled directions with
 * volumeScore. Regions refer to the mesh by its own ids, so their areas and points are read back
 * in the mesh's coordinates, not in those of the placement.
 */
#include "Shapes/Topo/ConvexHull.h"
#include "Slicer/Supports/Overhangs/DetectOverhangs.h"
#include "Slicer/Supports/Overhangs/Orientations.h"
#include "Slicer/Supports/Overhangs/OverhangMeasures.h"
#include "Support/Meshes.h"
#include "Weft/Measures.h"

#include <gtest/gtest.h>

using namespace hyLinear;
using namespace zoSLC;
using meshes::MeshRef;

namespace {

hy::Reference<SupportRegions> regionsOf(const MeshRef& mesh, const AffineMatrix& placement = {},
                                        double postRadius = 0)
{
    hyUtil::JSON settings;
    settings.set("support_angle_tol", toRadians(50));
    settings.set("support_contact_tol", 0.01);
    settings.set("support_post_radius", postRadius);
    return computeSupportRegions({}, settings, mesh.get(), {}, placement);
}

// Its bar hangs over by 2 on one side and by 1 on the other, at a height of 2.
MeshRef letterT()
{
    return meshes::uprightPrism(
        {{0.5, 3}, {-2, 3}, {-2, 2}, {0, 2}, {0, 0}, {1, 0}, {1, 2}, {2, 2}, {2, 3}}, 1);
}

// A steep V along y, in sections of length 1 whose triangles come in the given order.
MeshRef keel(const std::vector<int>& sections, bool bothSides = true)
{
    // The sides rise by 3 over a width of 1, about 72 degrees, too steep to be overhanging faces
    // themselves. What remains to be found is the crease at z = 1.
    zoWFT::MeshBuilder builder;
    for (int y : sections) {
        meshes::addQuad(builder, {0, y, 1}, {0, y + 1, 1}, {1, y + 1, 4}, {1, y, 4});
        if (bothSides)
            meshes::addQuad(builder, {0, y + 1, 1}, {0, y, 1}, {-1, y, 4}, {-1, y + 1, 4});
    }
    return builder.build();
}

// An open fan from the origin, the first vertex, to a ring that runs clockwise seen from above.
MeshRef spike(const std::vector<PointFlt>& ring)
{
    zoWFT::MeshBuilder builder;
    for (size_t i = 0; i < ring.size(); ++i)
        builder.addTriangle({0, 0, 0}, ring[i], ring[(i + 1) % ring.size()]);
    return builder.build();
}

double volumeScore(const MeshRef& mesh, const AffineMatrix& placement, const hyGeom::TopoMesh* hull,
                   const Normal& up = Normal::unitZ)
{
    OverhangControls controls;
    controls.normal = up;
    return computeOverhangVolume(mesh.get(), AffineMatrixFlt(placement), hull,
                                 zoWFT::triangleNormals(mesh.get()), controls);
}

std::vector<Normal> orientationsOf(const MeshRef& mesh, int sphereCount)
{
    // The vector starts with one direction in it, which the sampling must replace: the cube below
    // expects exactly 20 directions, with no room for a leftover.
    std::vector<Normal> directions(1);
    sampleOrientationOverhangs(mesh.get(), hyGeom::convexHull3d(mesh->getPosition3f()).get(),
                               zoWFT::triangleNormals(mesh.get()), {}, {}, sphereCount, directions);
    return directions;
}

} // namespace

TEST(Overhangs, TheAreasOfATAreItsUndersidesThatAreAloftAndWiderThanAPost)
{
    const MeshRef mesh = letterT();
    // The undersides are 2 and 1 wide under the bar and 1 wide under the foot, all of depth 1. The
    // foot counts only once it is off the plate. A post of radius 1 is 2 wide and drops the narrow
    // side, unless the model is scaled by 2; the areas stay 1 and 2 even then, as they are
    // measured on the unscaled mesh.
    const std::tuple<const char*, AffineMatrix, double, std::multiset<float>> cases[] = {
        {"standing", {}, 0, {1, 2}},
        {"lifted", AffineMatrix().translate(0, 0, 5), 0, {1, 1, 2}},
        {"thick posts", {}, 1, {2}},
        {"thick posts under a larger model", AffineMatrix(2), 1, {1, 2}},
        {"on its side", AffineMatrix().translate(0, 0, 0.5).rotateX(kPi / 2), 0, {}},
    };
    for (const auto& [name, placement, postRadius, expected] : cases) {
        const auto regions = regionsOf(mesh, placement, postRadius);
        std::multiset<float> areas;
        for (const auto& faceSet : regions->faceSets)
            areas.insert(faceSet->area(mesh.get()));
        EXPECT_EQ(areas, expected) << name;
        EXPECT_TRUE(regions->vertices.empty()) << name;
    }
}

TEST(Overhangs, APointThatHangsDownIsAMinimumAndAPitIsNot)
{
    // Each shape has a single lowest vertex, and turning its triangles inside out makes a pit of
    // the same corners. The last ring is almost flat, so its faces are nearly upright and the test
    // for convexity works close to rounding error. The spikes end at a height of 0 and still
    // count, unlike the foot of the standing T.
    const std::pair<const char*, MeshRef> points[] = {
        {"smooth cone", meshes::cone(0, 1, 3)},
        {"sphere", meshes::sphere(1, 16)},
        {"flat ring", meshes::octahedron()},
        {"uneven ring", spike({{1, 0, 2}, {0, -1, 3}, {-1, 0, 2}, {0, 1, 3}})},
        {"ring on one line, nearly", spike({{1, 0, 2}, {0.5, -1e-6, 2}, {-1, 0, 2}, {0, 1e-6, 2}})},
    };
    for (const auto& [name, mesh] : points) {
        const auto regions = regionsOf(mesh);
        ASSERT_EQ(regions->vertices.size(), 1u) << name;
        EXPECT_EQ(mesh->getPosition3f()[regions->vertices[0]].z, mesh->getBoundingBox().min.z);
        EXPECT_TRUE(regionsOf(meshes::insideOut(mesh))->vertices.empty()) << name;
    }
}

TEST(Overhangs, AKeelIsOneChainFromEndToEnd)
{
    // The sections are shuffled so that the chain cannot come out in order merely because the
    // triangles did.
    const MeshRef mesh = keel({2, 0, 4, 1, 3});
    const auto regions = regionsOf(mesh);
    EXPECT_TRUE(regions->faceSets.empty());
    ASSERT_EQ(regions->edgeChains.size(), 1u);
    const std::vector<zoWFT::EdgeID>& chain = regions->edgeChains[0]->data();
    ASSERT_EQ(chain.size(), 5u);
    for (size_t i = 0; i < chain.size(); ++i) {
        const auto [from, to] = mesh->getEdgeVertices(chain[i]);
        // Direction matters as well as order: the edges must all run towards larger y, so that one
        // ends where the next begins.
        EXPECT_EQ(mesh->getPosition3f()[from], PointFlt(0, i, 1));
        EXPECT_EQ(mesh->getPosition3f()[to], PointFlt(0, i + 1, 1));
    }
}

TEST(Overhangs, OnlyFlatConvexCreasesBetweenTwoTrianglesAreMinima)
{
    const auto tilted = [](double degrees) { return AffineMatrix().rotateX(toRadians(degrees)); };
    // The tilts of 35 and 45 degrees lie on either side of 40, which is 90 less the tolerance of
    // 50. The cube keeps the four edges around its bottom; the diagonal there joins two triangles
    // of one plane and so is no crease.
    const std::tuple<const char*, MeshRef, AffineMatrix, size_t> cases[] = {
        {"sloping keel", keel({0}), tilted(35), 1},
        {"steep keel", keel({0}), tilted(45), 0},
        {"groove", meshes::insideOut(keel({0})), {}, 0},
        {"open rim", keel({0}, false), {}, 0},
        {"a cube's bottom, without its diagonal", meshes::cube(), {}, 4},
    };
    for (const auto& [name, mesh, placement, expected] : cases) {
        const auto regions = regionsOf(mesh, placement);
        size_t edges = 0;
        // Edges are summed over the chains because the cases fix only how many there are, not how
        // they are joined.
        for (const auto& chain : regions->edgeChains)
            edges += chain->data().size();
        EXPECT_EQ(edges, expected) << name;
    }
}

TEST(OverhangMeasures, ShadowsAreWeightedByTheirHeightOverTheLowestPoint)
{
    const MeshRef mesh = letterT();
    OverhangControls controls;
    controls.angle = kPi / 4;
    // The foot counts here: undersides of 1 + 1 + 2, scaled by 2 in both directions, give 16.
    EXPECT_NEAR(computeOverhangArea(mesh.get(), AffineMatrixFlt(2),
                                    zoWFT::triangleNormals(mesh.get()), controls),
                16, 1e-5);

    const MeshRef lifted = meshes::moved(mesh, 0, 0, 3);
    const auto hull = hyGeom::convexHull3d(lifted->getPosition3f());
    const hyGeom::TopoMesh noHull;
    const AffineMatrix placement = AffineMatrix().translate(1, 2, 7).scale(2);
    // An area weighs ln(1 + its height over the lowest point). The bar has 3 at a height of 2, so
    // 3 ln 3, and the foot weighs ln 1 = 0. Scaled by 2 that is 12 ln 5, whatever the translation.
    // An empty hull must give the same result, and upside down the T rests on its top, which
    // scores 0.
    EXPECT_NEAR(volumeScore(lifted, {}, hull.get()), 3 * std::log(3), 1e-4);
    EXPECT_NEAR(volumeScore(lifted, placement, hull.get()), 12 * std::log(5), 1e-4);
    EXPECT_NEAR(volumeScore(lifted, placement, &noHull), 12 * std::log(5), 1e-4);
    EXPECT_NEAR(volumeScore(lifted, {}, hull.get(), -Normal::unitZ), 0, 1e-4);
}

TEST(Orientations, AMushroomIsBestPrintedOnItsCap)
{
    const MeshRef mesh = meshes::mushroom(12);
    const std::vector<Normal> directions = orientationsOf(mesh, 20);
    // The direction is the one that points up in printing, so -z means the mushroom stands on its
    // head.
    EXPECT_TRUE(equivalent(directions.front(), -Vector::unitZ));

    // The order is that of the scores, of which those of +z and the cap count for less.
    double previous = 0;
    for (const Normal& up : directions) {
        const bool isFavoured = isParallel(up, Vector::unitZ);
        const double score = volumeScore(mesh, {}, nullptr, up) / (isFavoured ? 1.5 : 1);
        EXPECT_GE(score, previous - 1e-6);
        previous = score;
    }
}

TEST(Orientations, EachSideOfACubeComesTwiceBeforeTheDiagonals)
{
    const std::vector<Normal> directions = orientationsOf(meshes::cube(), 0);
    ASSERT_EQ(directions.size(), 20u);
    for (size_t i = 0; i < directions.size(); ++i) {
        const Normal& up = directions[i];
        // The first 12 are the six sides, twice over, with one component of 1. The other 8 point
        // to the corners, where all three components are 1/sqrt(3) in size.
        EXPECT_NEAR(std::abs(up[dominantDimension(up)]), i < 12 ? 1 : 1 / std::sqrt(3), 1e-9);
    }
}

TEST(Orientations, ABoxIsAsWideAsItsDiagonalAcrossTheAxis)
{
    const auto hull = hyGeom::convexHull3d(meshes::box({0, 0, 1}, {3, 4, 9})->getPosition3f());
    // Both outputs start with values that a mere widening would leave in place, so they must be
    // overwritten. Along -z the heights 1 to 9 become -9 to -1, and the width is the diagonal of
    // the 3 by 4 base.
    Range1d extent(-100, 100);
    double width = 0;
    extentOnAxis(hull.get(), -Normal::unitZ, extent, width);
    EXPECT_EQ(extent, Range1d(-9, -1));
    EXPECT_NEAR(width, 5, 1e-9);
}
