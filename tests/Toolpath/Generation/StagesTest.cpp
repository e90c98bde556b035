/*
 * Checks the single steps of toolpath generation apart from the whole pipeline: bridge detection,
 * prime lines, ooze walls, bead widths, and the toolpaths of one layer of marked regions. Some are
 * plain functions called with settings built by hand; others are nodes made by an AlgoFactory and
 * fed through runNode. The hand-built settings use round numbers, so that each expected coordinate
 * or width can be worked out on paper.
 */
#include "Support/FlowFixtures.h"
#include "Toolpath/Flows/LayerGeometry.h"
#include "Toolpath/Generation/BeadSizes.h"
#include "Toolpath/Generation/BridgeStage.h"
#include "Toolpath/Generation/OozeWall.h"
#include "Toolpath/Generation/Prime.h"
#include "Toolpath/Generation/ToolpathsFromMarkedRegions.h"

#include <gmock/gmock.h>

using namespace fixtures;
using namespace zoTLP;
using QZFlow::AlgoFactory;
using testing::ElementsAre;

namespace {

TEST(BridgeStage, GivesAGroupForEachRegionAboveTheBedEvenWhenTheOutlinesEndEarly)
{
    const std::vector<ToolpathGroup> outlines{ToolpathGroup(region(0, rectangle(0, 0, 1, 1)))};
    const auto groups =
        runNode(AlgoFactory<IdentifyBridges>(constructBridgeSettings(projectSettings())), outlines,
                prism(4, rectangle(0, 0, 1, 1)));
    // Layer 0 lies on the bed and gets no group. Layers 1 to 3 each get one, though the outlines
    // stop at layer 0, and all are empty because nothing overhangs.
    EXPECT_THAT(layersOf(groups), ElementsAre(1, 2, 3));
    EXPECT_TRUE(ToolpathGroup(groups).empty());
}

TEST(Prime, LinesRunSideBySideAlongTheLongerEdge)
{
    // The closing 5 is the margin kept from the bed's edges, so on a bed 200 wide the lines run
    // from 5 to 195. The first lies 0.4 further in, at 5.4, and the second 0.8 beyond it, at 6.2.
    // Each extruder gets one line, with a polygon id of its own.
    PrimeSettings settings{true, 2, 0.3, 0.4, {{{0, 0, 0}, {200, 150, 9}}, true}, {0, 1}, 5};
    const ToolpathGroup wide = createPrime(settings);
    ASSERT_EQ(wide.size(), 2u);
    EXPECT_EQ(wide[0], Toolpath({{5, 5.4f, 0.3f}, {195, 5.4f, 0.3f}}));
    EXPECT_NEAR(wide[1][0].y, 6.2, 1e-6);
    EXPECT_EQ(wide[1].metadata.extruder, 1);
    EXPECT_EQ(wide[1].metadata.polygonId, wide[0].metadata.polygonId + 1);

    // Now y is the longer edge, 150 against 100, and the lines turn to run along it from 5 to 145.
    settings.bedBounds.range.max.x = 100;
    EXPECT_EQ(createPrime(settings)[0], Toolpath({{5.4f, 5, 0.3f}, {5.4f, 145, 0.3f}}));
}

// The wall's centre line runs from -1 to 11 on both axes, with 10 of weave on each side.
OozeWallSettings wallSettings()
{
    return {true, 1, 1, 3, 0.25, 8, 1, true, {{{0, 0, 0}, {10, 10, 1}}, true}, {0, 1}};
}

TEST(OozeWall, WeavesAlongTwoSidesInAlternatingPhase)
{
    const auto expectAt = [](const ToolpathPoint& point, float x, float y) {
        EXPECT_TRUE(point.isEqualTo({x, y}, 1e-4)) << point << " is not at " << x << ", " << y;
    };
    OozeWallSettings settings = wallSettings();
    const Toolpath wall = createOozeWall(settings, true, true);
    // A start point, the weave of the first side, the corner, the weave of the second side and an
    // end point. At a pitch of 3 the 10 of weave would hold 3.33 waves; it gets 4 whole ones of
    // 2.5, and at 8 points each that makes 4 * 8 + 1 = 33 points.
    ASSERT_EQ(wall.size(), 1 + 33 + 1 + 33 + 1u);
    expectAt(wall[0], 10.5, -1);
    // Index 1 is the start of the weave at 10, so index 3 is two steps of 2.5 / 8 further, a
    // quarter wave, where the swing is at its full 0.25.
    expectAt(wall[3], 10 - 0.625, -1.25);
    expectAt(wall[34], -1, -1);
    expectAt(wall[68], -1, 10.5);
    // The last argument flips the phase, so the same point swings to the other side of the centre
    // line.
    expectAt(createOozeWall(settings, true, false)[3], 10 - 0.625, -0.75);
    expectAt(createOozeWall(settings, false, true)[34], 11, 11);

    // The two walls always take opposite corners; this switch moves the pair to the other
    // diagonal.
    settings.lowXYCorner = false;
    expectAt(createOozeWall(settings, true, true)[34], -1, 11);
    expectAt(createOozeWall(settings, false, true)[34], 11, -1);
    // Straight ends of 6 use up the whole 12 of a side. No weave is left, only start, corner and
    // end.
    settings.edgeLength = 6;
    EXPECT_EQ(createOozeWall(settings, true, true).size(), 3u);
}

TEST(OozeWall, IsStraightWithoutAUsableStepAndAbsentWithoutAModel)
{
    // Neither zero, a negative value nor a vanishing pitch may reach the division into steps: -3
    // and -8 would give a positive step, and 1e-12 some 8e13 points. Each weave shrinks to its two
    // ends, which makes 1 + 2 + 1 + 2 + 1 = 7 points, and two straight sides of 11.5 make 23.
    for (const auto& [pitch, points] : {std::pair(0., 8.), {-3, -8}, {3, 0}, {3, -1}, {1e-12, 8}}) {
        OozeWallSettings settings = wallSettings();
        settings.weavePitch = pitch;
        settings.pointsPerWeave = points;
        const Toolpath wall = createOozeWall(settings, true, true);
        EXPECT_EQ(wall.size(), 7u);
        EXPECT_NEAR(wall.calculateLength(), 23, 1e-4);
    }
    const std::vector<Region> nothing{emptyRegion(3)};
    EXPECT_TRUE(runNode(AlgoFactory<CreateOozeWall>(wallSettings()), nothing).empty());
}

TEST(BeadSizes, TheFirstKindThatFitsChoosesTheWidth)
{
    ProjectSettings settings = projectSettings();
    settings.setDbl("profile.extrusion_width", 0.5);
    settings.setDbl("profile.extrusion_width_multiplier", 2);
    settings.setDbl("profile.extrusion_width_first_layer_multiplier", 10);
    settings.setDbl("profile.bridge_extrusion_width_multiplier", 3);
    settings.setDbl("profile.extrusion_width_infill_multiplier", 4);
    settings.setDbl("profile.extrusion_width_perimeters_multiplier", 5);
    settings.setDbl("profile.extrusion_width_support_multiplier", 6);
    settings.setDbl("profile.oozewall_first_layer_extrusion_multiplier", 7);

    // The path is marked as fill, perimeter and support at once, so each expected width shows
    // which mark is looked at first.
    Toolpath path;
    path.metadata.fillType = FillType::Solid;
    path.metadata.perimeterIndex = 0;
    path.metadata.support = true;
    using Line = ToolpathLinetype;
    // The common width is 0.5 * 2 = 1, and each kind multiplies it. Layer 0 adds its factor of 10,
    // which for the ooze wall stacks with its own 7 to 70. RapidDry has no width of its own and
    // falls through to the fill's 4.
    const std::tuple<Line, int, float> cases[] = {
        {Line::SkirtBrim, 1, 1}, {Line::SkirtBrim, 0, 10},       {Line::RaftSurface, 1, 1},
        {Line::RaftBase, 1, 2},  {Line::RaftInterface, 1, 1.25}, {Line::Prime, 1, 1.5},
        {Line::OozeWall, 0, 70}, {Line::OozeWall, 1, 1},         {Line::Bridge, 1, 3},
        {Line::RapidDry, 1, 4}};
    for (const auto& [linetype, layer, width] : cases) {
        path.metadata.linetype = linetype;
        EXPECT_EQ(calcBeadWidth(settings, path, layer), width) << int(linetype);
    }

    // Taking the marks away one by one uncovers the next in line: perimeter, then support, then
    // nothing, which has width 0.
    path.metadata.fillType = FillType::None;
    EXPECT_EQ(calcBeadWidth(settings, path, 1), 5);
    path.metadata.perimeterIndex = kNoPerimeter;
    EXPECT_EQ(calcBeadWidth(settings, path, 1), 6);
    path.metadata.support = false;
    EXPECT_EQ(calcBeadWidth(settings, path, 1), 0);

    // A bead laid as wide as its wall takes the flow multipliers only, whatever its kind.
    Toolpath laid;
    laid.metadata.fillType = FillType::Solid;
    laid.setPathBeadWidth(0.25f);
    EXPECT_EQ(calcBeadWidth(settings, laid, 1), 0.5f);
    EXPECT_EQ(calcBeadWidth(settings, laid, 0), 5);

    settings.setBool("profile.raft_enabled", true);
    testing::internal::CaptureStdout();
    // With a raft, a toolpath without any mark gets the plain 0.5 * 2 = 1 on layer 0, without the
    // first layer's factor, and is reported on stdout.
    EXPECT_EQ(calcBeadWidth(settings, Toolpath(), 0), 1);
    EXPECT_THAT(
        testing::internal::GetCapturedStdout(),
        testing::StartsWith("Encountered invalid Toolpath type while assigning bead widths: ["));
}

TEST(ToolpathsFromMarkedRegions, NeighboursShareAnOutlineAndKeepTheirOwnFill)
{
    const auto marked = [](float x0, float x1, RegionType type) {
        const Region area =
            with(region(0, rectangle(x0, 0, x1, 1)), &ToolpathMetadata::regionType, type);
        return with(area, &ToolpathMetadata::regionId, int(type));
    };
    // The gap of 0.005 between the neighbours is small enough to be closed, so the perimeters run
    // round both together and not round each.
    const std::vector<Region> regions{marked(0, 1, RegionType::Top),
                                      marked(1.005f, 2, RegionType::Sparse)};
    ProjectSettings settings = projectSettings();

    const ToolpathGroup layer = createToolpathsFromMarkedRegions(regions, {-5, -5}, -3, settings);
    EXPECT_EQ(layer.layer, -3);
    EXPECT_GT(boxOf(layer).min.x, 0);
    EXPECT_EQ(beads(layer, &Toolpath::isPerimeter).size(), 2u);
    // Each fill ends half a bead, 0.02, inside its own region's edge at the seam: 1 - 0.02 and
    // 1.005 + 0.02.
    EXPECT_NEAR(boxOf(beads(layer, &Toolpath::isFillSolid)).max.x, 0.98, 1e-3);
    EXPECT_NEAR(boxOf(beads(layer, &Toolpath::isFillSparse)).min.x, 1.025, 1e-3);
    for (const Toolpath& fill : beads(layer, &Toolpath::isFill)) {
        EXPECT_EQ(fill.metadata.regionId, fill.isFillSparse() ? 3 : 1);
        // Width and height may vary from bead to bead, but their product must stay that of the
        // nominal bead.
        EXPECT_FLOAT_EQ(fill.getPathBeadWidth() * fill.getPathBeadHeight(), 0.04f * 0.02f);
    }

    settings.setInt("profile.sparse_infill_density", 0);
    settings.setInt("profile.num_perimeters", 0);
    const ToolpathGroup hollow = createToolpathsFromMarkedRegions(regions, {}, 1, settings);
    // Even with a count of 0 one perimeter is laid.
    EXPECT_EQ(beads(hollow, &Toolpath::isPerimeter).size(), 1u);
    EXPECT_TRUE(beads(hollow, &Toolpath::isFillSparse).empty());
    const ToolpathGroup nothing = createToolpathsFromMarkedRegions({}, {}, 1, settings);
    EXPECT_TRUE(nothing.empty());
    EXPECT_EQ(nothing.layer, 1);
}

} // namespace
