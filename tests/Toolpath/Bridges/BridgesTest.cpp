/*
 * Checks how bridges are found over gaps between the loops of the layer below, from whole layers
 * down to the scoring of a single angle. Most tests pass a slab and what lies under it through
 * identify(), then compare the bridge outlines and lines with areas worked out by hand. Others
 * call the anchor search, the angle search and the scoring directly, and compare the scores with a
 * slower calculation by clipping. Several expectations count ids from global counters, so the
 * order in which ids are drawn matters.
 */
#include "Support/ToolpathFixtures.h"
#include "Toolpath/Bridges/BridgeAreas.h"
#include "Toolpath/Bridges/BridgingAngle.h"
#include "Toolpath/Bridges/IdentifyBridges.h"
#include "Toolpath/Geometry/Extent.h"

#include <gtest/gtest.h>

using namespace fixtures;
using namespace zoTLP;

namespace {

class Bridges : public testing::Test {
protected:
    // Takes the layer by value because it stamps a layer number on it, which the bridge lines are
    // expected to carry. Both results are emptied first, since tests call this repeatedly within
    // one fixture.
    void identify(ToolpathGroup current, const ToolpathGroup& below)
    {
        current.layer = 3;
        lines.clear();
        outlines.clear();
        identifyBridges(lines, outlines, settings, current, below);
    }

    BridgeSettings settings = constructBridgeSettings(projectSettings());
    const ToolpathGroup slab{rectangle(0, 0, 5, 1)};
    // The pillars reach under the slab up to x = 1 and from x = 4, which leaves a gap of 3 x 1.
    const ToolpathGroup pillars{rectangle(-1, -1, 1, 2), rectangle(4, -1, 6, 2)};
    std::vector<ToolpathGroup> lines;
    std::vector<ToolpathGroup> outlines;
};

} // namespace

TEST_F(Bridges, SlabOnTwoPillarsIsSpannedFromOneToTheOther)
{
    // The whole scene is turned about the origin, so an angle search that only works along the
    // axes fails.
    for (float turn : {0.0f, 0.6f, 1.5707964f}) {
        ToolpathGroup current = slab;
        ToolpathGroup below = pillars;
        for (Toolpath* loop : {&current[0], &below[0], &below[1]})
            loop->rotateXY(turn, 0, 0);
        current[0].metadata.extruder = 1;
        // Reading the counter uses up an id, so the next one drawn is one higher. Both reads must
        // stay directly before identify(), or the expected ids are off.
        const int polygonId = getNextPolygonId() + 1;
        const int regionId = getNextRegionId() + 1;
        identify(current, below);

        ASSERT_EQ(lines.size(), 1u);
        ASSERT_EQ(outlines.size(), 1u);
        // The gap of 3 x 1 plus an anchor strip of 0.2 x 1 on each pillar: 3.4.
        EXPECT_NEAR(area(outlines[0]), 3 + 2 * settings.bridge_anchor_depth, 0.01);
        EXPECT_EQ(outlines[0][0].metadata.regionType, RegionType::Bridge);
        EXPECT_EQ(outlines[0][0].metadata.regionId, regionId);
        EXPECT_EQ(lines[0].layer, 3);

        int anchoredOnBoth = 0;
        for (Toolpath line : lines[0]) {
            EXPECT_EQ(line.metadata.linetype, ToolpathLinetype::Bridge);
            EXPECT_TRUE(line.isFillSolid());
            EXPECT_EQ(
                std::tuple(line.metadata.polygonId, line.metadata.regionId, line.metadata.extruder),
                std::tuple(polygonId, regionId, 1));
            // Turns the copy back, so that the pillar edges are at x = 1 and x = 4 again for every
            // turn.
            line.rotateXY(-turn, 0, 0);
            anchoredOnBoth += line.findXmin() < 1 && line.findXmax() > 4;
        }
        // The slab is 1 wide and has room for 25 beads of 0.04; the bound leaves some slack at the
        // edges.
        EXPECT_GE(anchoredOnBoth, 20) << turn;
    }
}

TEST_F(Bridges, NothingIsBridgedWithoutAGapAndTwoAnchors)
{
    // Same shapes as the pillars that do carry a bridge, so only the support flag can make the
    // difference.
    ToolpathGroup supports = pillars;
    for (Toolpath& loop : supports)
        loop.metadata.support = true;

    // The narrow gap is 0.03 and the narrow anchors overlap the slab by 0.03, both under the bead
    // of 0.04. The slab held on one side gets as far as drawing a polygon id before it is given
    // up.
    const struct {
        const char* name;
        ToolpathGroup below;
        int polygonIdsDrawn;
    } cases[] = {
        {"fully held", {rectangle(-1, -1, 6, 2)}, 0},
        {"only support below", supports, 0},
        {"gap narrower than a bead", {rectangle(-1, -1, 2, 2), rectangle(2.03f, -1, 6, 2)}, 0},
        {"anchors too narrow", {rectangle(-1, -1, 0.03f, 2), rectangle(4.97f, -1, 6, 2)}, 0},
        {"held on one side", {pillars[0]}, 1},
    };
    for (const auto& [name, below, polygonIdsDrawn] : cases) {
        const int polygonId = getNextPolygonId();
        const int regionId = getNextRegionId();
        identify(slab, below);
        EXPECT_TRUE(lines.empty() && outlines.empty()) << name;
        // The read above used one id itself. For the slab held on one side, a reading of 10 is
        // followed by 12 here; in the other cases by 11.
        EXPECT_EQ(getNextPolygonId(), polygonId + 1 + polygonIdsDrawn) << name;
        EXPECT_EQ(getNextRegionId(), regionId + 1) << name;
    }
}

TEST_F(Bridges, AnAreaWithoutAnAngleDoesNotCostTheOthersTheirBridges)
{
    // The pillars leave gaps at y = 1 to 4 and y = 6 to 9, which can be bridged, and two
    // overhanging ends, y = -3 to -1 and 11 to 13, each held on one side only.
    identify({rectangle(0, -3, 1, 13)},
             {rectangle(-1, -1, 2, 1), rectangle(-1, 4, 2, 6), rectangle(-1, 9, 2, 11)});
    ASSERT_EQ(lines.size(), 2u);
    // Bridges of one outline share its polygon id, while each has its own region id.
    EXPECT_EQ(lines[0][0].metadata.polygonId, lines[1][0].metadata.polygonId);
    EXPECT_EQ(lines[0][0].metadata.regionId + 1, lines[1][0].metadata.regionId);
}

// A narrow middle pillar carries the anchors of both gaps: bridged apart, their lines would lie on
// one another there.
TEST_F(Bridges, GapsWhoseAnchorsOverlapAreBridgedOnce)
{
    const double depth = settings.bridge_anchor_depth;
    // With a pillar of 0.1, two anchors 0.2 deep cannot lie side by side, so one bridge covers
    // everything from x = 1 to 4: 3.4. A pillar of 1 leaves two gaps of 1, each bridged with its
    // own anchors: 1.4 and 1.4.
    const struct {
        float pillarWidth;
        std::vector<double> areas;
    } cases[] = {{0.1f, {3 + 2 * depth}}, {1, {1 + 2 * depth, 1 + 2 * depth}}};
    for (const auto& [pillarWidth, areas] : cases) {
        const float middle = 2.5f - pillarWidth / 2;
        identify(slab, {pillars[0], rectangle(middle, -1, middle + pillarWidth, 2), pillars[1]});
        ASSERT_EQ(outlines.size(), areas.size()) << pillarWidth;
        for (size_t i = 0; i < areas.size(); ++i) {
            EXPECT_NEAR(area(outlines[i]), areas[i], 0.01) << pillarWidth;
            for (size_t j = 0; j < i; ++j) {
                const ToolpathGroup shared(
                    clip(outlines[i], outlines[j], ToolpathClipType::Intersection,
                         ToolpathFillType::Positive, ToolpathFillType::Positive));
                EXPECT_NEAR(area(shared), 0, 1e-6) << pillarWidth;
            }
        }
    }
}

TEST_F(Bridges, ScoresAgreeWithClippingEveryTestLine)
{
    std::vector<ToolpathGroup> areas;
    std::vector<ToolpathGroup> anchors;
    findFillAreaAndAnchors(areas, anchors, settings,
                           ToolpathGroup(region(1, circle(0, 0, 3, 11), {circle(1, 1, 0.4, 7)})),
                           {circle(-3, 0, 1.3, 9), circle(2.5, 1.8, 0.9, 6),
                            circle(0.2, -0.7, 0.5, 8), rectangle(-1, -4, 3, -2.2f)});
    ASSERT_EQ(areas.size(), 1u);

    // Ten angles from -0.2 to 3.13, a little more than half a turn, so negative angles are covered
    // too.
    for (double angle = -0.2; angle < 3.3; angle += 0.37) {
        ToolpathGroup testLines;
        bridgingFill(0.1, angle).generate(testLines, areas[0], extentOf(areas[0]));
        size_t expectedCount = 0;
        for (const Toolpath& line : testLines)
            expectedCount += clip(line, anchors[0], ToolpathClipType::Intersection).size() >= 2;

        ToolpathGroup crossing;
        findCrossingLines(0.1, areas[0], anchors[0], angle, crossing);
        EXPECT_EQ(crossing.size(), expectedCount) << angle;

        double expectedScore = 0;
        // What the anchors leave of a crossing line is its free spans. Each counts with its length
        // but at most 2.5: a span of 3 adds 2.5, a span of 1 adds 1.
        for (const Toolpath& span :
             ToolpathGroup(clip(crossing, anchors[0], ToolpathClipType::Difference)))
            expectedScore += std::min(span.calculateLength(), 2.5);
        // Keeps the comparison from passing with zero on both sides.
        EXPECT_GT(expectedScore, 1);
        EXPECT_NEAR(evalBridgingAngle(angle, 0.1, 2.5, areas[0], anchors[0]), expectedScore, 1e-3)
            << angle;
    }
}

TEST_F(Bridges, SearchesThatCannotAdvanceFindNoAngle)
{
    const ToolpathGroup anchors{rectangle(0, 0, 0.2f, 1), rectangle(4.8f, 0, 5, 1)};
    // Shows that these anchors do have an angle with the ordinary settings, so the failures below
    // come from the changed step alone.
    EXPECT_NEAR(calcBridgingAngle(settings, slab, anchors), M_PI / 2, 1e-6);
    // Each step is spoilt by itself, in a new copy of the settings. A step of 0 would never move a
    // search forward and a negative one would move it backwards, so the search has to give up
    // instead of looping.
    for (double BridgeSettings::*step : {&BridgeSettings::bridge_test_angle_spacing,
                                         &BridgeSettings::bridge_test_angle_spacing_coarse,
                                         &BridgeSettings::bridge_test_line_spacing,
                                         &BridgeSettings::bridge_test_line_spacing_coarse}) {
        for (double value : {0.0, -1.0}) {
            BridgeSettings stuck = settings;
            stuck.*step = value;
            EXPECT_EQ(calcBridgingAngle(stuck, slab, anchors), kNoBridgingAngle);
        }
    }
}

// A slit in the slab narrower than a bead: closing the gaps of the bridge area must not fill it,
// or the bridge lines would run over the beads that line the slit.
TEST_F(Bridges, BridgesStayOnTheLayer)
{
    // Half a bead, 0.02, cut into the slab from y = 1 down to y = 0.6 at x = 2.5.
    const float slit = 0.5f * float(settings.extrusion_width);
    const ToolpathGroup slitSlab{{{0, 0},
                                  {5, 0},
                                  {5, 1},
                                  {2.5f + slit / 2, 1},
                                  {2.5f + slit / 2, 0.6f},
                                  {2.5f - slit / 2, 0.6f},
                                  {2.5f - slit / 2, 1},
                                  {0, 1},
                                  {0, 0}}};
    identify(slitSlab, pillars);
    ASSERT_EQ(outlines.size(), 1u);
    const ToolpathGroup outside(clip(outlines[0], slitSlab, ToolpathClipType::Difference,
                                     ToolpathFillType::Positive, ToolpathFillType::Positive));
    EXPECT_NEAR(area(outside), 0, 1e-6);
    // The slab less the slit is 5 - 0.02 x 0.4 = 4.992. Taking off the 1 x 1 on each pillar and
    // adding the two anchor strips gives 3.392.
    EXPECT_NEAR(area(outlines[0]), area(slitSlab) - 2 + 2 * settings.bridge_anchor_depth, 0.01);
    int beside = 0;
    for (const Toolpath& line : lines[0]) {
        for (size_t i = 1; i < line.size(); ++i) {
            const ToolpathPoint& a = line[i - 1];
            const ToolpathPoint& b = line[i];
            // Crossing x = 2.5 is fine below the slit, so a segment is wrong only if both its ends
            // are also above y = 0.6.
            const bool acrossSlit = std::min(a.x, b.x) < 2.5f && std::max(a.x, b.x) > 2.5f;
            EXPECT_FALSE(acrossSlit && std::min(a.y, b.y) > 0.6f) << a << ' ' << b;
            beside += std::min(a.y, b.y) > 0.6f;
        }
    }
    // Makes sure that the part beside the slit is bridged at all; leaving it empty would pass the
    // check above.
    EXPECT_GT(beside, 10);
}
