/*
 * Checks where support samples land: under overhangs, on face sets seen from above, and in the
 * grids laid on the ground. Sampler finds the support regions of a placed mesh once, in its
 * constructor, and a later call samples those regions, so a test can clear or swap them in
 * between. Samples come back as mesh coordinates, which placed() turns into points of the placed
 * model before distances are measured. kSpacing holds for the default density and post radius of
 * Sampler's call operator.
 */
#include "Slicer/Supports/Overhangs/DetectOverhangs.h"
#include "Slicer/Supports/Sampling/GroundGrids.h"
#include "Slicer/Supports/Sampling/SampleFaceSet.h"
#include "Slicer/Supports/Sampling/SampleOverhangs.h"
#include "Slicer/Supports/TreeSettings.h"
#include "Support/Meshes.h"

#include <gmock/gmock.h>

using namespace hyLinear;
using namespace zoSLC;
using namespace testing;

namespace {

using Points = std::vector<Point>;

// For posts of radius 0.04 at a density of 0.5.
constexpr double kSpacing = 0.2628;

Points placed(const meshes::MeshRef& mesh, const std::vector<zoWFT::Coord>& coords,
              const AffineMatrix& placement)
{
    Points points;
    for (const zoWFT::Coord& coord : coords)
        points.push_back(coord.evaluate(mesh.get(), mesh->getPosition3f()) * placement);
    return points;
}

double distanceTo(const Points& points, const Point& point)
{
    double nearest = HUGE_VAL;
    for (const Point& other : points) {
        // Compares addresses, not values: a point taken from the list skips itself, but a
        // duplicate elsewhere in the list still gives 0. With nothing to compare, the result stays
        // HUGE_VAL.
        if (&other != &point)
            nearest = std::min(nearest, distance(other, point));
    }
    return nearest;
}

// The square lies at the height 1, around the z axis.
void expectEvenCover(const Points& points, double side, double spacing)
{
    for (const Point& point : points) {
        EXPECT_NEAR(point.z, 1, 1e-5);
        EXPECT_GE(distanceTo(points, point), 0.999 * spacing);
    }
    // The probes are temporaries, so no sample is skipped as being the point itself. A gap in the
    // cover shows as a probe with no sample within two spacings.
    for (double x = -side / 2; x < side / 2; x += 0.1) {
        for (double y = -side / 2; y < side / 2; y += 0.1)
            EXPECT_LT(distanceTo(points, {x, y, 1}), 2 * spacing);
    }
}

struct Sampler {
    explicit Sampler(meshes::MeshRef source, const AffineMatrix& matrix = {})
        : mesh(source), placement(matrix), range(mesh->getBoundingBox() * placement),
          regions(computeSupportRegions({}, trees::settings(), mesh.get(), range, placement)),
          sampler(mesh.get(), AffineMatrixFlt(placement), range, kPi / 4)
    {}

    Points operator()(double density = 0.5, double postRadius = 0.04)
    {
        // Starts with one stale entry. The tests that expect no samples would see it if the
        // sampler appended to the list and did not replace its contents.
        std::vector<zoWFT::Coord> coords(1);
        sampler({density}, Plane(Point::origin, Normal::unitZ), *regions,
                trees::mesher({{"support_post_radius", postRadius}}), coords);
        return placed(mesh, coords, placement);
    }

    // Members are initialized in this order, and the later ones use the earlier: range needs mesh
    // and placement, and regions and sampler need range.
    meshes::MeshRef mesh;
    AffineMatrix placement;
    Range3d range;
    hy::Reference<SupportRegions> regions;
    SampleOverhangs sampler;
};

} // namespace

TEST(Sampling, AnUndersideGetsItsCornersAndAnEvenCover)
{
    const AffineMatrix placement = AffineMatrix().translate(0, 0, 1).scale(3);
    Sampler sample(meshes::cube(), placement);
    // Without the chains, the corners and the cover have to come from the remaining regions.
    sample.regions->edgeChains.clear();
    const Points points = sample();
    expectEvenCover(points, 3, kSpacing);
    for (int corner = 0; corner < 4; ++corner)
        EXPECT_LT(distanceTo(points, sample.range.corner(corner)), 1e-6);

    Sampler twin(meshes::cube(), placement);
    // Sharing the regions leaves the sampler as the one difference. A new sampler repeats the
    // first result of another, while its second call gives other points, so it carries state from
    // call to call.
    twin.regions = sample.regions;
    EXPECT_EQ(twin(), points);
    EXPECT_NE(twin(), points);
    for (const auto& [density, radius] : {std::pair{0.0, 0.04}, {0.5, 0.0}, {-1.0, 0.04}})
        EXPECT_THAT(sample(density, radius), IsEmpty());
}

TEST(Sampling, LowPointsComeLowestFirstUnlessALowerOneIsWithinReach)
{
    const auto spike = meshes::cone(0, 0.3, 1);
    // The higher spike is joined first, so the expected order cannot simply be that of the mesh.
    const Points points =
        Sampler(meshes::joined({meshes::moved(spike, 0, 0, 2), meshes::moved(spike, 1, 0, 1)}))();
    EXPECT_THAT(points, ElementsAre(Point(1, 0, 1), Point(0, 0, 2)));

    Sampler bowl(meshes::moved(meshes::sphere(0.1), 0, 0, 1));
    // Offers the whole bottom of the ball as low points. Up to 0.01 above the lowest point, the
    // ball is sqrt(0.1² - 0.09²) = 0.044 in radius, well within one spacing, so the lowest vertex
    // stands for the rest.
    bowl.regions->clear();
    for (zoWFT::VertexID vertex : bowl.mesh->vertices()) {
        if (bowl.mesh->getPosition3f()[vertex].z < 0.91)
            bowl.regions->vertices.push_back(vertex);
    }
    EXPECT_THAT(bowl(), ElementsAre(Field(&Point::z, DoubleNear(0.9, 1e-6))));
}

// A point on the plate needs no support: a keel that rests on it gets no samples, and a ledge half
// a millimetre wide that hangs as high beside it is sampled along its length.
TEST(Sampling, NothingOnThePlateIsSampledSoThatALowLedgeBesideItIs)
{
    const auto keel = meshes::uprightPrism({{0, 0}, {0.3, 0.5}, {-0.3, 0.5}}, 2);
    // At the height 0.05 the keel is 0.03 wide to each side, which leaves 0.01 to the ledge at x =
    // 0.04. Samples on the keel would therefore be near enough to crowd out those on the ledge,
    // whose middle line is x = 0.065.
    const auto ledge = meshes::box({0.04, -1, 0.05}, {0.09, 1, 0.1});
    const Points points = Sampler(meshes::joined({keel, ledge}))();
    EXPECT_THAT(points, Each(Field(&Point::z, Gt(1e-6))));
    for (double y = -0.9; y < 0.9; y += 0.1)
        EXPECT_LT(distanceTo(points, {0.065, y, 0.05}), kSpacing) << y;
}

TEST(Sampling, AKeelIsDividedEvenly)
{
    const auto keel = meshes::uprightPrism({{0, 1}, {0.3, 2}, {-0.3, 2}}, 1);
    const auto along = [&](double length) {
        Sampler sample(keel, AffineMatrix().scale(length));
        // Leaves the ends to be found from the other regions, not as low points.
        sample.regions->vertices.clear();
        std::vector<double> places;
        for (const Point& point : sample())
            places.push_back(point.y / length);
        std::sort(places.begin(), places.end());
        return places;
    };
    // The ends are kept and the keel is cut into as many equal parts as whole spacings fit: 2.5
    // spacings give 2 parts of 1.25, and 4.1 give 4 parts of 1.025.
    EXPECT_THAT(along(2.5 * kSpacing), Pointwise(DoubleNear(1e-6), {-0.5, 0.0, 0.5}));
    EXPECT_THAT(along(4.1 * kSpacing), Pointwise(DoubleNear(1e-6), {-0.5, -0.25, 0.0, 0.25, 0.5}));
    // The middle is too near the two corners.
    EXPECT_THAT(along(0.8 * kSpacing), Pointwise(DoubleNear(1e-6), {-0.5, 0.5}));
}

TEST(Sampling, FacesAreCoveredAsSeenFromAbove)
{
    const auto mesh = meshes::cube();
    const AffineMatrix placement = AffineMatrix().scale(2, 2, 1);
    std::vector<zoWFT::FaceID> allButBottom;
    for (zoWFT::FaceID face : mesh->triangles()) {
        // The weights are all positive, so the point lies inside the face, and its height is 0
        // just for faces that lie wholly in the bottom.
        if (zoWFT::Coord(face, 0.4, 0.3, 0.3).evaluate(mesh.get(), mesh->getPosition3f()).z > 0)
            allButBottom.push_back(face);
    }
    const auto sample = [&](const std::vector<zoWFT::FaceID>& faces, double spacing) {
        std::vector<zoWFT::Coord> coords(1);
        sampleMeshFaceSet(mesh.get(), AffineMatrixFlt(placement), mesh->getBoundingBox(), faces,
                          spacing, coords);
        return placed(mesh, coords, placement);
    };
    // The sides of the cube are in the set too, but they have no area when seen from above, so the
    // samples are expected at the height 1 of the top.
    expectEvenCover(sample(allButBottom, 0.2), 2, 0.2);
    EXPECT_EQ(sample(allButBottom, 0.2), sample(allButBottom, 0.2));
    EXPECT_THAT(sample(allButBottom, 50), SizeIs(1));
    EXPECT_THAT(sample(allButBottom, 0), IsEmpty());
    EXPECT_THAT(sample({}, 0.2), IsEmpty());
}

TEST(Sampling, GroundGridsCoverTheGrownFootprint)
{
    const Range3d range({1, 1, 5}, {6, 3, 6});
    Points points;
    // Growing the range by 1 gives x from 0 to 7 and y from 0 to 4, where steps of 3 reach 0, 3, 6
    // and 0, 3. The points lie at z = 0 although the range begins at 5.
    sampleGroundRegularGrid(range, 1, 3, points);
    EXPECT_EQ(points, Points({{0, 0, 0}, {3, 0, 0}, {6, 0, 0}, {0, 3, 0}, {3, 3, 0}, {6, 3, 0}}));

    sampleGroundHexGrid(range, 1, 2, points);
    // Rows are sqrt(3) apart, so three fit into the depth of 4. The first row is shifted by half a
    // spacing to x = 1, 3, 5, 7 and the second has x = 0, 2, 4, 6.
    ASSERT_THAT(points, SizeIs(4 * 3));
    EXPECT_EQ(points[0], Point(1, 0, 0));
    EXPECT_TRUE(equivalent(points[4], Point(0, std::sqrt(3.0), 0)));

    // The list still holds the 12 points from before, so a spacing that is refused must also empty
    // it.
    for (double spacing : {0.0, -1.0, HUGE_VAL, double(NAN)}) {
        sampleGroundHexGrid(range, 1, spacing, points);
        EXPECT_THAT(points, IsEmpty());
    }
}
