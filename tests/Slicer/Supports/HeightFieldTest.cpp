/*
 * Checks the height field that stands in for a model in collision queries, first its stored
 * samples and then the answers built on them. The helpers make a field from a mesh and read the
 * column of samples over a point. A column holds pairs, the negated height where a body begins and
 * then the height where it ends, so bodies from 1 to 4 and from 5 to 6 read -1, 4, -5, 6. Expected
 * values come from simple shapes whose surfaces can be worked out by hand, with margins where
 * pixels make the answer coarse.
 */
#include "Slicer/Supports/Collision/SkewedCylinder.h"
#include "Slicer/Supports/Collision/ZField.h"
#include "Support/Meshes.h"
#include "Weft/Partition.h"

#include <gmock/gmock.h>

#include <random>

using namespace hyLinear;
using namespace zoSLC;
using namespace testing;

namespace {

hy::Reference<ZField> fieldOf(const meshes::MeshRef& mesh, const AffineMatrix& placement = {},
                              double halfPixel = 0.01)
{
    // The partition ends with this call, so a field that kept the pointer could not be used by the
    // caller.
    const zoWFT::Partition partition(mesh);
    return createZField(mesh.get(), &partition, mesh->getBoundingBox(), placement, halfPixel);
}

std::vector<float> samplesAt(const ZField& field, double x, double y)
{
    int column = 0, row = 0;
    EXPECT_TRUE(field.address({x, y, 0}, column, row));
    return field.samples(column, row);
}

meshes::MeshRef slab(double bottom, double top)
{
    return meshes::box({-1, -1, bottom}, {1, 1, top});
}

} // namespace

TEST(HeightField, ASphereMatchesItsFormulaHoweverItIsPlaced)
{
    const AffineMatrix lifted = AffineMatrix().translate(3, -2, 1.5);
    // Both placements give a sphere of radius 1 around (3, -2, 1.5). The second one mirrors, which
    // reverses the winding of the triangles, and the inside must still come out as the inside.
    for (const AffineMatrix& placement : {AffineMatrix(lifted).scale(2).rotateX(0.7).rotateZ(0.3),
                                          AffineMatrix(lifted).scale(-2, 2, 2)}) {
        const auto field = fieldOf(meshes::sphere(0.5, 128), placement, 0.025);
        int column = 0, row = 0;
        for (double x = 2.4; x < 3.6; x += 0.1) {
            ASSERT_TRUE(field->address({x, -1.6, 0}, column, row));
            // The height is compared at the centre of the pixel, not at the x that was asked for,
            // as the two can lie up to half a pixel apart.
            Point centre;
            field->position(column, row, 1.5, centre);
            const float half = std::sqrt(1 - distance2(centre, Point(3, -2, 1.5)));
            EXPECT_THAT(field->samples(column, row), ElementsAre(FloatNear(half - 1.5f, 0.003f),
                                                                 FloatNear(half + 1.5f, 0.003f)));
        }
    }
}

TEST(HeightField, BodiesAreUnitedAndOpenSurfacesLeftOut)
{
    const auto withoutBottom = [corners = slab(1, 2)->getPosition3f()](auto& triangles) {
        const auto isBottom = [&](const zoWFT::Triangle& t) {
            // Three corners at the bottom's height of 1 add up to 3. Triangles of the sides give 4
            // or 5, those of the top 6.
            return corners[t[0]].z + corners[t[1]].z + corners[t[2]].z == 3;
        };
        triangles.erase(std::remove_if(triangles.begin(), triangles.end(), isBottom),
                        triangles.end());
    };
    // Touching and nested bodies become one, and what lies below the plate is cut off: a slab from
    // -1 to 1 reads 0, 1. A surface turned inside out or left open gives no samples at all.
    const std::pair<meshes::MeshRef, std::vector<float>> cases[] = {
        {meshes::joined({slab(0, 0.7), slab(0.7, 2)}), {0, 2}},
        {meshes::joined({slab(0, 1), slab(0, 2)}), {0, 2}},
        {meshes::joined({slab(1, 4), slab(2, 3), slab(5, 6)}), {-1, 4, -5, 6}},
        {meshes::joined({slab(-3, -2), slab(-1, 1)}), {0, 1}},
        {meshes::joined({slab(-3, -2), slab(2, 3)}), {-2, 3}},
        {meshes::insideOut(slab(1, 2)), {}},
        {meshes::damaged(slab(1, 2), withoutBottom), {}}};
    // On the diagonal, which the two triangles of each level face share, and beside it.
    for (const auto& [mesh, expected] : cases) {
        const auto field = fieldOf(mesh, {}, 0.125);
        for (double x = -0.9; x < 0.5; x += 0.25) {
            EXPECT_EQ(samplesAt(*field, x, 0.7), expected);
            EXPECT_EQ(samplesAt(*field, x, x), expected);
        }
    }
}

TEST(HeightField, AnswersForPointsSegmentsDiscsAndColumns)
{
    const auto field = fieldOf(meshes::mushroom());
    // The cap spans 1.5 to 1.8 here. Its underside itself counts as outside and 1.8 as inside, and
    // -1.6 is expected to answer as 1.6 does.
    for (const auto& [z, inside] : {std::pair{1.4, false},
                                    {1.5, false},
                                    {1.6, true},
                                    {-1.6, true},
                                    {1.8, true},
                                    {1.9, false}})
        EXPECT_EQ(field->intersect(Point(0.6, 0, z)), inside) << z;

    EXPECT_TRUE(field->intersect(ParamLine(Point(0.6, 0, 3), Point(0.6, 0, 1))));
    EXPECT_FALSE(field->intersect(ParamLine(Point(0.6, 0, -2), Point(0.6, 0, 1.4))));
    EXPECT_TRUE(field->intersect(ParamLine(Point(-5, 0.2, 1), Point(5, 0.2, 0.5))));
    EXPECT_FALSE(field->intersect(ParamLine(Point(-5, 0.4, 1), Point(5, 0.4, 0.5))));

    // The stem reaches out to 0.3, so a disc around x = 0.6 meets it from a radius of 0.3 on. That
    // is why 0.25 is clear here and below, and 0.35 is not.
    EXPECT_TRUE(field->intersect(Circle2{{0.6, 0}, 0.3}, 1));
    EXPECT_FALSE(field->intersect(Circle2{{0.6, 0}, 0.25}, 1));

    EXPECT_TRUE(field->clearBelow({0.6, 0, 1}, 0.25));
    EXPECT_FALSE(field->clearBelow({0.6, 0, 1}, 0.35));
    EXPECT_FALSE(field->clearBelow({0.6, 0, 2}, 0));
    EXPECT_EQ(field->clearanceAbove({0.6, 0}, 0.25), 1.5);
    EXPECT_EQ(field->clearanceAbove({0.6, 0}, 0.35), 0);
    EXPECT_EQ(field->clearanceAbove({0.95, 0.95}, 0), 1.8f);

    EXPECT_NEAR(field->escape({{0, 0, 1}, Normal::unitX}).x, 0.3, 0.02);
    // The first point is in the open already. The second is at a height that lies inside the cap
    // at x = 0.6, and it comes back unmoved too, so an unchanged point does not prove that there
    // was no collision.
    for (const Point& stays : {Point(0.6, 0, 1), Point(-0.5, 0, 1.6)})
        EXPECT_EQ(field->escape({stays, Normal::unitX}), stays);
}

TEST(HeightField, ARodCollidesWhenItComesNearerThanItsRadius)
{
    const Point centre(0, 0, 2);
    const auto field = fieldOf(meshes::sphere(1, 128), AffineMatrix().translate(Vector(centre)));
    std::mt19937 engine(1);
    const auto anywhere = [&] {
        std::uniform_real_distribution<double> offset(-1.8, 1.8);
        return centre + Vector{offset(engine), offset(engine), offset(engine)};
    };
    for (int i = 0; i < 300; ++i) {
        const Point start = anywhere();
        // Every fifth rod is upright and ends on the plate; the others run between two random
        // points.
        const ParamLine rod(start, i % 5 ? anywhere() : Point(start.x, start.y, 0));
        const double gap = distance(rod.projectBounded(centre), centre) - 1;
        // The gap is measured from the rod's axis to the sphere's surface. From -0.03 to 0.1 the
        // outcome is not checked: at 0.05, for example, the axis passes by while the rod's side
        // reaches in.
        if (gap < -0.03 || gap > 0.1) {
            EXPECT_EQ(field->intersect(SkewedCylinder(rod, 0.1)), gap < 0) << i;
        }
    }
}

TEST(HeightField, NothingCollidesWithoutPixelsOrFarAway)
{
    const auto expectClear = [](const ZField& field, const Point& point) {
        EXPECT_FALSE(field.intersect(point));
        EXPECT_FALSE(field.intersect(ParamLine(point, Vector(1, 1, 1))));
        EXPECT_FALSE(field.intersect(SkewedCylinder(ParamLine(point, Vector(0, 1, 1)), 1)));
        EXPECT_FALSE(field.intersect(Circle2{Point2(point), 1}, point.z));
        EXPECT_TRUE(field.clearBelow(point, 1));
        // With nothing overhead the answer is the height of the model's top, which is 1 for the
        // cube.
        EXPECT_EQ(field.clearanceAbove(Point2(point), 1), 1);
    };
    // A half pixel of 5 is far larger than the cube, and the other sizes are no sizes at all. The
    // field must still exist and answer that nothing is in the way.
    for (double halfPixel : {5.0, 0.0, -1.0, double(NAN)})
        expectClear(*fieldOf(meshes::cube(), {}, halfPixel), {0, 0, 0.5});
    // Converting such coordinates to an int column would be undefined in C++, so they have to be
    // turned away before that.
    for (double x : {1e30, -1e30, double(NAN)})
        expectClear(*fieldOf(meshes::cube()), {x, 0, 0.5});
}
