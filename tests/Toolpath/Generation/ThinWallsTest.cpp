#include "Support/FlowFixtures.h"
#include "Toolpath/Flows/MakePerimFlow.h"
#include "Toolpath/Generation/ToolpathGenFlow.h"
#include "Toolpath/Generation/ToolpathsFromMarkedRegions.h"
#include "Toolpath/Geometry/RegionGeometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

using namespace fixtures;
using namespace zoTLP;

namespace {

constexpr int kLayers = 5;
constexpr double kLayerHeight = 0.02; // cm
constexpr double kBead = 0.04;        // cm
constexpr float kLength = 1.5;        // cm, of each wall

std::vector<ToolpathGroup> generate(std::vector<Region> regions)
{
    ProjectSettings settings = projectSettings();
    settings.setInt("profile.skirt_loops", 0);
    ToolpathGenFlow flow([](const auto&) {}, settings);
    flow.input().consume(regions);
    return readAll(flow);
}

double segmentDistance(const ToolpathPoint& a, const ToolpathPoint& b, double x, double y)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double lengthSquared = dx * dx + dy * dy;
    double along = lengthSquared > 0 ? ((x - a.x) * dx + (y - a.y) * dy) / lengthSquared : 0;
    along = std::clamp(along, 0.0, 1.0);
    return std::hypot(a.x + along * dx - x, a.y + along * dy - y);
}

// How many beads lie on the point, each taken wider by `slack`. The segments of one bead that
// follow each other lie on one another where they join, which counts once; two sides of one loop
// count twice.
int beadsOn(const ToolpathGroup& beads, double x, double y, double slack)
{
    int count = 0;
    for (const Toolpath& bead : beads) {
        const double reach = 0.5 * bead.getPathBeadWidth() + slack;
        const std::size_t segments = bead.size() - 1;
        std::vector<bool> on(segments);
        for (std::size_t i = 0; i < segments; ++i)
            on[i] = segmentDistance(bead[i], bead[i + 1], x, y) < reach;
        int runs = 0;
        for (std::size_t i = 0; i < segments; ++i) {
            const bool follows = i > 0 ? on[i - 1] : bead.closed() && on[segments - 1];
            runs += on[i] && !follows;
        }
        // A loop that lies on the point all round still lies on it once.
        const bool all = segments > 0 && std::find(on.begin(), on.end(), false) == on.end();
        count += std::max(runs, int(all));
    }
    return count;
}

// Beads that just touch lie on neither's side of the line between them.
constexpr double kTouching = 0.0005; // cm

struct Coverage {
    double doubled = 0; // the share of the area under two beads or more
    double empty = 0;   // the share under none
};

struct Box {
    double x0, y0, x1, y1;
};

Box boxAround(const ToolpathGroup& toolpaths)
{
    const BoundingBox box = boxOf(toolpaths);
    return {box.min.x, box.min.y, box.max.x, box.max.y};
}

// Samples the points of the box that are inside, `step` apart across x and y.
template <class Inside>
Coverage coverageOf(const ToolpathGroup& printed, const Box& box, hyLinear::Point2 step,
                    Inside inside)
{
    // Only the beads that reach into the box can lie on its points.
    ToolpathGroup beads;
    for (const Toolpath& bead : printed) {
        const float reach = bead.getPathBeadWidth();
        if (bead.findXmax() + reach > box.x0 && bead.findXmin() - reach < box.x1 &&
            bead.findYmax() + reach > box.y0 && bead.findYmin() - reach < box.y1)
            beads.push_back(bead);
    }

    int samples = 0;
    int doubled = 0;
    int empty = 0;
    for (double x = box.x0 + step.x / 2; x < box.x1; x += step.x) {
        for (double y = box.y0 + step.y / 2; y < box.y1; y += step.y) {
            if (!inside(x, y))
                continue;
            ++samples;
            doubled += beadsOn(beads, x, y, -kTouching) > 1;
            empty += beadsOn(beads, x, y, kTouching) == 0;
        }
    }
    return {double(doubled) / samples, double(empty) / samples};
}

// From a little less than one bead to four. 0.08 takes two beads side by side exactly; 0.07 and
// the middle of 0.15 are too thick for one bead but too thin for two whole ones.
constexpr double kThicknesses[] = {0.03, 0.045, 0.06, 0.07, 0.08, 0.1, 0.12, 0.15, 0.16};

void expectPrintedOnce(const ToolpathGroup& layer, double thickness)
{
    const ToolpathGroup printed = beads(layer, &Toolpath::size);
    const double volume = thickness * kLength * kLayerHeight;
    EXPECT_NEAR(printed.calculateVolume() / volume, 1, 0.05);

    const Box wall{0, 0, thickness, kLength};
    const Coverage coverage =
        coverageOf(printed, wall, {0.001, 0.005}, [](double, double) { return true; });
    EXPECT_LT(coverage.doubled, 0.01);
    EXPECT_LT(coverage.empty, 0.02);
    // No wider than a nozzle lays well.
    for (const Toolpath& bead : printed)
        EXPECT_LE(bead.getPathBeadWidth(), 1.5 * kBead + 1e-6);
}

TEST(ThinWalls, EachWallIsPrintedWithItsOwnVolumeAndNoBeadOnAnother)
{
    for (const double thickness : kThicknesses) {
        const auto layers = generate(prism(kLayers, rectangle(0, 0, float(thickness), kLength)));
        EXPECT_EQ(layers.size(), std::size_t(kLayers)) << thickness << " cm";
        for (const ToolpathGroup& layer : layers) {
            SCOPED_TRACE(testing::Message() << thickness << " cm, layer " << layer.layer);
            expectPrintedOnce(layer, thickness);
        }
    }
}

TEST(ThinWalls, OneLayerOfMarkedRegionsPrintsThemTheSameWay)
{
    for (const double thickness : kThicknesses) {
        const Region wall = with(region(2, rectangle(0, 0, float(thickness), kLength)),
                                 &ToolpathMetadata::regionType, RegionType::Solid);
        SCOPED_TRACE(testing::Message() << thickness << " cm");
        expectPrintedOnce(createToolpathsFromMarkedRegions({wall}, {-1, -1}, 2, projectSettings()),
                          thickness);
    }
}

TEST(ThinWalls, AWallNarrowerThanAnyBeadIsLeftOut)
{
    // Beside a wall that is printed, one of a quarter bead.
    std::vector<Region> regions;
    for (int layer = 0; layer < 2; ++layer) {
        regions.push_back(region(layer, rectangle(0, 0, 0.01f, kLength)));
        regions.push_back(region(layer, rectangle(0.4f, 0, 0.445f, kLength)));
    }
    const auto layers = generate(regions);
    ASSERT_EQ(layers.size(), 2u);
    for (const ToolpathGroup& layer : layers) {
        const ToolpathGroup printed = beads(layer, &Toolpath::size);
        EXPECT_FALSE(printed.empty());
        for (const Toolpath& bead : printed)
            EXPECT_GT(bead.findXmin(), 0.3) << layer.layer;
    }
}

TEST(ThinWalls, AThinTubeGetsOneClosedBead)
{
    constexpr double kRadius = 0.5;
    constexpr double kThickness = 0.05;
    const auto layers =
        generate(prism(2, circle(0, 0, kRadius, 128), {circle(0, 0, kRadius - kThickness, 128)}));
    const ToolpathGroup printed = beads(layers.at(1), &Toolpath::size);
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_TRUE(printed[0].closed());
    EXPECT_NEAR(printed[0].getPathBeadWidth(), kThickness, 0.002);

    const double volume = M_PI * (2 * kRadius - kThickness) * kThickness * kLayerHeight;
    EXPECT_NEAR(printed.calculateVolume() / volume, 1, 0.05);
    const Coverage coverage =
        coverageOf(printed, boxAround(printed), {0.002, 0.002}, [](double x, double y) {
            const double r = std::hypot(x, y);
            return r > kRadius - kThickness && r < kRadius;
        });
    EXPECT_LT(coverage.doubled, 0.01);
    EXPECT_LT(coverage.empty, 0.03);
}

TEST(ThinWalls, AFinOnABlockMeetsItsPerimeterWithoutRunningOverIt)
{
    // A block 1 x 1 with a fin of 0.05 x 1 standing out of its right side.
    const Toolpath outline{{0, 0},      {1, 0}, {1, 0.475f}, {2, 0.475f}, {2, 0.525f},
                           {1, 0.525f}, {1, 1}, {0, 1},      {0, 0}};
    const auto layers = generate(prism(kLayers, outline));
    for (const ToolpathGroup& layer : layers) {
        const ToolpathGroup printed = beads(layer, &Toolpath::size);
        // The fin, and its root in the block as deep as the block's perimeters.
        const Box root{1 - 2 * kBead, 0.475, 2, 0.525};
        const Coverage coverage =
            coverageOf(printed, root, {0.005, 0.001}, [](double, double) { return true; });
        EXPECT_LT(coverage.doubled, 0.05) << layer.layer;

        const Box fin{1, 0.475, 2, 0.525};
        EXPECT_LT(
            coverageOf(printed, fin, {0.005, 0.001}, [](double, double) { return true; }).empty,
            0.05)
            << layer.layer;
    }
}

TEST(ThinWalls, AMiddleBeadIsOrderedBeforeTheOtherFillsOfItsPolygon)
{
    // The fills of a polygon are laid out in the order of their region ids; the middle beads,
    // whose ids are drawn once the thin walls are found, still come first.
    const Toolpath outline{{0, 0},      {1, 0}, {1, 0.475f}, {2, 0.475f}, {2, 0.525f},
                           {1, 0.525f}, {1, 1}, {0, 1},      {0, 0}};
    int middles = 0;
    for (const ToolpathGroup& layer : generate(prism(kLayers, outline))) {
        std::map<std::int32_t, std::pair<std::int32_t, std::int32_t>>
            ids; // last middle, first other
        for (const Toolpath& fill : beads(layer, &Toolpath::isFill)) {
            auto& [middle, other] =
                ids.try_emplace(fill.metadata.polygonId, std::numeric_limits<std::int32_t>::min(),
                                std::numeric_limits<std::int32_t>::max())
                    .first->second;
            if (fill.findXmax() > 1.5) { // on the fin
                middle = std::max(middle, fill.metadata.regionId);
                ++middles;
            } else {
                other = std::min(other, fill.metadata.regionId);
            }
        }
        for (const auto& [polygon, bounds] : ids)
            EXPECT_LT(bounds.first, bounds.second) << layer.layer << " polygon " << polygon;
    }
    EXPECT_GE(middles, kLayers);
}

TEST(ThinWalls, AnArmThinnerThanTheRestOfItsWallIsPrintedToo)
{
    // An L of a thin arm, 0.025 x 1.5, and a thicker one, 1.5 x 0.045. Shrunk by a share of the
    // thickness of the whole, the thin arm vanishes, and what the layer above lays on it would hang
    // in the air.
    constexpr float kThin = 0.025f;
    constexpr float kThick = 0.045f;
    const Toolpath outline{{0, 0},
                           {kThin, 0},
                           {kThin, kLength},
                           {kLength, kLength},
                           {kLength, kLength + kThick},
                           {0, kLength + kThick},
                           {0, 0}};
    const auto layers = generate(prism(kLayers, outline));
    ASSERT_EQ(layers.size(), std::size_t(kLayers));
    for (const ToolpathGroup& layer : layers) {
        SCOPED_TRACE(testing::Message() << "layer " << layer.layer);
        const ToolpathGroup printed = beads(layer, &Toolpath::size);
        const double volume = (kThin * kLength + kLength * kThick) * kLayerHeight;
        const double share = printed.calculateVolume() / volume;
        EXPECT_GT(share, 0.8);
        EXPECT_LT(share, 1.25);

        // Each arm but for a bead's width at its ends and next to the corner.
        const Box thinArm{0, kBead, kThin, kLength - kBead};
        const Coverage thin =
            coverageOf(printed, thinArm, {0.001, 0.005}, [](double, double) { return true; });
        EXPECT_LT(thin.empty, 0.05);
        EXPECT_LT(thin.doubled, 0.01);
        const Box thickArm{kThin + kBead, kLength, kLength - kBead, kLength + kThick};
        EXPECT_LT(coverageOf(printed, thickArm, {0.005, 0.001}, [](double, double) { return true; })
                      .doubled,
                  0.01);
    }
}

TEST(ThinWalls, EachMiddleBeadKeepsThePolygonAndTheExtruderOfItsWall)
{
    ToolpathGroup walls(region(0, rectangle(0, 0, 0.045f, kLength)));
    walls.addToolpaths(
        with(region(0, rectangle(0.5f, 0, 0.545f, kLength)), &ToolpathMetadata::extruder, 1)
            .toolpaths);
    const auto perimeters = runFlow<MakePerimFlow>(projectSettings(2), std::vector{walls});
    const ToolpathGroup middles = beads(perimeters.at(0), &Toolpath::isFill);
    ASSERT_EQ(middles.size(), 2u);
    for (const Toolpath& bead : middles) {
        const int wall = bead.findXmin() > 0.25 ? 1 : 0;
        EXPECT_EQ(bead.metadata.extruder, wall);
        EXPECT_EQ(bead.metadata.polygonId, walls[wall].metadata.polygonId);
    }
}

TEST(ThinWalls, AFinStandingSlantwiseLeavesNoCrumbOfTheRingOnItsMiddleBead)
{
    // The block's ring, cut back where the fin leaves its side, keeps a crumb shorter than a bead
    // at the fin's root: laid, it would lie on the fin's middle bead.
    for (const auto& [width, turn] : {std::pair(0.045f, 0.6f), {0.07f, 0.8f}}) {
        SCOPED_TRACE(testing::Message() << width << " cm at " << turn);
        Toolpath fin = rectangle(0, -width / 2, 1, width / 2);
        fin.rotateXY(turn, 0, 0);
        for (ToolpathPoint& point : fin.points)
            point.x += 1;
        const ToolpathGroup outline(clip(ToolpathGroup{rectangle(0, -0.5f, 1.01f, 0.5f)},
                                         ToolpathGroup{fin}, ToolpathClipType::Union,
                                         ToolpathFillType::Positive, ToolpathFillType::Positive));
        ASSERT_EQ(outline.size(), 1u);
        const auto layers = generate(prism(2, outline[0]));
        const ToolpathGroup printed = beads(layers.at(1), &Toolpath::size);
        const Box root{0.9, -0.1, 1.15, 0.15};
        EXPECT_LT(
            coverageOf(printed, root, {0.002, 0.002}, [](double, double) { return true; }).doubled,
            0.005);
    }
}

} // namespace
