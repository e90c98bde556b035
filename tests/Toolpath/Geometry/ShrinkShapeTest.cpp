#include "Toolpath/Geometry/ShrinkShape.h"

#include "Support/ToolpathFixtures.h"
#include "Toolpath/Geometry/RegionGeometry.h"

#include <gmock/gmock.h>

using namespace zoTLP;
using namespace fixtures;

namespace {

constexpr double kMiterLimit = 3;
constexpr double kDistance = 0.04; // cm, about a bead

// A straight side cut into pieces, as a slicer leaves the sides of a prism.
Toolpath squareWithPointsAlongItsSides(float half, int piecesPerSide)
{
    const float corners[][2] = {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
    Toolpath loop;
    for (int side = 0; side < 4; ++side) {
        const auto& from = corners[side];
        const auto& to = corners[(side + 1) % 4];
        for (int piece = 0; piece < piecesPerSide; ++piece) {
            // Unevenly, so that some points lie close to a corner.
            const float t = float(piece) / piecesPerSide * (1 - 0.3f / piecesPerSide);
            loop.push_back(from[0] + t * (to[0] - from[0]), from[1] + t * (to[1] - from[1]));
        }
    }
    loop.close();
    return loop;
}

ToolpathGroup areaOf(const Toolpath& outline, const std::vector<Toolpath>& holes = {})
{
    return ToolpathGroup(std::vector<Region>{region(0, outline, holes)});
}

std::vector<Toolpath> gridOfHoles(int perSide, double pitch, double radius)
{
    std::vector<Toolpath> holes;
    const double first = -0.5 * pitch * (perSide - 1);
    for (int i = 0; i < perSide; ++i) {
        for (int j = 0; j < perSide; ++j)
            holes.push_back(circle(first + i * pitch, first + j * pitch, radius, 32));
    }
    return holes;
}

// The thickest piece that shrinking the area and growing it back leaves out, as thick as a strip
// of its area and perimeter.
double thickestPieceLeftOut(const ToolpathGroup& area)
{
    const ToolpathGroup wide(
        offset(ToolpathGroup(offset(area, -kDistance, kMiterLimit)), kDistance, kMiterLimit));
    double thickest = 0;
    for (const Region& piece : clip(area, wide, ToolpathClipType::Difference)) {
        double perimeter = 0;
        for (const Toolpath& loop : piece.toolpaths)
            perimeter += loop.calculateLength();
        thickest = std::max(thickest, 2 * fixtures::area(piece) / perimeter);
    }
    return thickest;
}

struct Case {
    const char* name;
    ToolpathGroup area;
    bool keepsShape;
};

TEST(ShrinkShape, OnlyAnAreaWithoutThinPartsOrSharpCornersKeepsItsShape)
{
    const Toolpath plate = squareWithPointsAlongItsSides(1, 40);
    const Case cases[] = {
        {"a plate of round holes, its sides in many pieces",
         areaOf(plate, gridOfHoles(5, 0.3, 0.08)), true},
        {"a plain square", areaOf(rectangle(0, 0, 1, 1)), true},
        {"holes with a thin wall between them",
         areaOf(plate, {circle(-0.1, 0, 0.08, 32), circle(0.1, 0, 0.08, 32)}), false},
        {"a hole near the edge", areaOf(plate, {circle(0.93, 0, 0.05, 32)}), false},
        {"a strip narrower than twice the distance", areaOf(rectangle(0, 0, 1, 0.07)), false},
        {"a ring narrower than twice the distance, whose sides pass each other",
         areaOf(rectangle(0, 0, 1, 1), {rectangle(0.07f, 0.07f, 0.93f, 0.93f)}), false},
        {"an island smaller than the distance", areaOf(circle(0, 0, 0.03, 32)), false},
        {"a narrow slot into the side, which is no thin part",
         areaOf(Toolpath{{0, 0},
                         {1, 0},
                         {1, 1},
                         {0.55f, 1},
                         {0.55f, 0.3f},
                         {0.5f, 0.3f},
                         {0.5f, 1},
                         {0, 1},
                         {0, 0}}),
         true},
        {"a sharp point", areaOf(Toolpath{{0, 0}, {1, 0}, {1, 0.3f}, {0, 0}}), false},
        {"nothing", ToolpathGroup(), false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(shrinkKeepsShape(test.area, kDistance, kMiterLimit), test.keepsShape);
        // What the answer promises: nothing but crumbs of rounding left out. Where it is no,
        // there is more to leave out.
        if (test.area.empty())
            continue;
        if (test.keepsShape)
            EXPECT_LT(thickestPieceLeftOut(test.area), 1e-5); // cm
        else
            EXPECT_GT(thickestPieceLeftOut(test.area), 1e-3);
        // The reach promises that the area lies within it of what the shrink leaves.
        const double reach = shrinkReach(test.area, kDistance, kMiterLimit);
        EXPECT_EQ(std::isfinite(reach), test.keepsShape);
        if (test.keepsShape) {
            const ToolpathGroup shrunk(offset(test.area, -kDistance, kMiterLimit));
            const ToolpathGroup reached(offset(shrunk, reach + 1e-5, kMiterLimit));
            EXPECT_TRUE(clip(test.area, reached, ToolpathClipType::Difference).empty());
        }
    }
    // A square corner moves along its diagonal; the corners of a hole hardly further than the
    // distance.
    EXPECT_NEAR(shrinkReach(areaOf(rectangle(0, 0, 1, 1)), kDistance, kMiterLimit),
                std::sqrt(2) * kDistance, 1e-4);
    EXPECT_NEAR(
        shrinkReach(areaOf(circle(0, 0, 0.5, 32), {circle(0, 0, 0.2, 32)}), kDistance, kMiterLimit),
        kDistance / std::cos(M_PI / 32), 1e-4);
}

// The slicer leaves crumbs of rounding on the sides of a prism, some of which turn back on the
// side. Clipper squares such a turn however small it is, and its shrink makes a loop of the square.
TEST(ShrinkShape, ACrumbThatTurnsBackOnASideIsNoStraightStretch)
{
    const Toolpath spiked{
        {0, 0},           {1, 0}, {1, 1}, {0, 1}, {0, 0.50000012f}, {2e-6f, 0.50000012f},
        {0, 0.49999988f}, {0, 0}};
    const ToolpathGroup area = areaOf(spiked);
    EXPECT_GT(offset(area, -kDistance, kMiterLimit).size(), 1u);
    EXPECT_FALSE(shrinkKeepsShape(area, kDistance, kMiterLimit));

    // Without the turn back, the crumb is part of a straight side.
    const Toolpath bent{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {2e-6f, 0.50000012f}, {0, 0}};
    EXPECT_EQ(offset(areaOf(bent), -kDistance, kMiterLimit).size(), 1u);
    EXPECT_TRUE(shrinkKeepsShape(areaOf(bent), kDistance, kMiterLimit));
}

// A square whose bottom side bends at its middle, as scans and fine meshes leave sides: it turns
// left by `left` degrees for a short edge, then right by `right`, and goes on to the right side.
Toolpath squareWithAKink(double edge, double left, double right)
{
    const double toRadians = M_PI / 180;
    const auto x1 = float(0.5 + edge * std::cos(left * toRadians));
    const auto y1 = float(edge * std::sin(left * toRadians));
    const auto y2 = float(y1 + (1 - x1) * std::tan((left - right) * toRadians));
    return Toolpath{{0, 0}, {0.5f, 0}, {x1, y1}, {1, y2}, {1, 1}, {0, 1}, {0, 0}};
}

// A square whose corner at (1, 1) is rounded, in `pieces` edges, to a radius below the distance.
Toolpath squareWithARoundedCorner(double radius, int pieces)
{
    Toolpath loop{{0, 0}, {1, 0}};
    for (int i = 0; i <= pieces; ++i) {
        const double angle = 0.5 * M_PI * i / pieces;
        loop.push_back(1 - radius + radius * std::cos(angle),
                       1 - radius + radius * std::sin(angle));
    }
    loop.push_back(0, 1);
    loop.close();
    return loop;
}

TEST(ShrinkShape, AShortEdgeThatTheShrinkTurnsRoundLeavesOutOnlyCrumbs)
{
    constexpr double kWidth = 0.016; // cm, below which a piece gets no bead
    struct Test {
        const char* name;
        ToolpathGroup area;
        double width;
        bool onlyCrumbs;
    };
    // Shrunk, its short edge would turn round, so that the edges on either side meet.
    const ToolpathGroup kinked = areaOf(squareWithAKink(0.001, 20, 15));
    const Test tests[] = {
        {"a side with a kink", kinked, kWidth, true},
        {"a side with a kink, where pieces as small as by the kink count", kinked, 1e-4, false},
        {"a side that bends at a longer kink", areaOf(squareWithAKink(0.01, 40, 10)), kWidth, true},
        {"a side that bends too far at the kink to tell", areaOf(squareWithAKink(0.01, 70, 20)),
         kWidth, false},
        {"a corner cut off short", areaOf(squareWithARoundedCorner(0.005, 1)), kWidth, true},
        {"a corner rounded in short edges", areaOf(squareWithARoundedCorner(0.01, 8)), kWidth,
         true},
        {"a plate of round holes, which keeps its shape",
         areaOf(squareWithPointsAlongItsSides(1, 40), gridOfHoles(5, 0.3, 0.08)), kWidth, true},
        {"a strip narrower than twice the distance", areaOf(rectangle(0, 0, 1, 0.07)), kWidth,
         false},
        {"nothing", ToolpathGroup(), kWidth, false},
    };
    for (const Test& test : tests) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(shrinkLeavesOnlyCrumbs(test.area, kDistance, kMiterLimit, test.width),
                  test.onlyCrumbs);
        if (test.onlyCrumbs) {
            EXPECT_LT(thickestPieceLeftOut(test.area), test.width);
        }
    }
    // What the shape test cannot tell.
    for (const ToolpathGroup& area : {kinked, areaOf(squareWithARoundedCorner(0.005, 1)),
                                      areaOf(squareWithARoundedCorner(0.01, 8))})
        EXPECT_FALSE(shrinkKeepsShape(area, kDistance, kMiterLimit));
}

} // namespace
