#include "Toolpath/Flows/MarkRegions.h"

#include "Support/FlowFixtures.h"
#include "Toolpath/Flows/CollateRegions.h"
#include "Toolpath/Flows/LayerGeometry.h"
#include "Toolpath/Flows/MarkRegionsFlow.h"

#include <gmock/gmock.h>

using namespace fixtures;
using namespace zoTLP;
using QZFlow::AlgoFactory;
using testing::ElementsAre;

namespace {

using Groups = std::vector<ToolpathGroup>;

// Strips 2 deep from x = 0, one a layer; a width of 0 leaves the layer empty.
Groups strips(const std::vector<float>& widths)
{
    Groups layers;
    for (float width : widths) {
        const int layer = int(layers.size());
        layers.push_back(width > 0 ? ToolpathGroup(region(layer, rectangle(0, 0, width, 2)))
                                   : emptyGroup(layer));
    }
    return layers;
}

std::vector<Region> mark(int bottom, int top, const Groups& layers, const Groups& bridges = {})
{
    return runNode(AlgoFactory<MarkRegions>(MarkSettings{bottom, top, 0.1, 0.04}), layers, bridges);
}

// A letter for each region.
std::string kinds(const std::vector<Region>& regions)
{
    std::string letters;
    for (const Region& region : regions)
        letters +=
            region.toolpaths.empty() ? '-' : "?TB.S="[int(region.toolpaths[0].metadata.regionType)];
    return letters;
}

TEST(MarkRegions, ShellsLieAgainstEveryUncoveredFace)
{
    const Groups block = strips(std::vector<float>(8, 2));
    EXPECT_EQ(kinds(mark(3, 3, block)), "BBB..TTT");
    EXPECT_EQ(kinds(mark(1, 2, block)), "B.....TT");
    EXPECT_EQ(kinds(mark(6, 6, block)), "BBBBBBTT");
    EXPECT_EQ(kinds(mark(0, 2, block)), "......TT");
    EXPECT_EQ(kinds(mark(-2, 0, block)), "........");
    EXPECT_EQ(kinds(mark(-2, 2, block)), "......TT");
    EXPECT_EQ(kinds(mark(2, -1, block)), "BB......");
    EXPECT_EQ(kinds(mark(1, 1, strips({2, 2, 2, 0, 2, 2, 2}))), "B.T-B.T");
    // A step of less than a bead counts as covered, and a sliver is no region at all.
    EXPECT_EQ(kinds(mark(1, 1, strips({2, 2.03f, 2, 2}))), "B..T");
    EXPECT_EQ(kinds(mark(1, 1, strips({0.03f}))), "-");
}

TEST(MarkRegions, ACoverOfLayersOfOneShapeTakesInItsNeighboursUnlessTheyDriftApart)
{
    // Layers that widen by less than a twentieth of a bead each, under shells of either kind.
    const auto widening = [](int layers, float step) {
        std::vector<float> widths;
        for (int layer = 0; layer < layers; ++layer)
            widths.push_back(2 + step * float(layer));
        return strips(widths);
    };
    EXPECT_EQ(kinds(mark(3, 3, widening(8, 0.002f))), "BBB..TTT");
    // Over twenty shells the steps add up to more than the clearance of a cover: the edge of each
    // layer is bare to the one twenty below it.
    const std::string bare = kinds(mark(20, 1, widening(26, 0.0024f)));
    EXPECT_EQ(bare, std::string(20, 'B') + "B.B.B.B.B.BT");
}

TEST(MarkRegions, ALedgeIsTopAndReachesUnderTheLayerAboveByTheOverlap)
{
    const auto regions = mark(1, 1, strips({4, 4, 2}));
    ASSERT_EQ(kinds(regions), "BT.T");
    EXPECT_THAT(layersOf(regions), ElementsAre(0, 1, 1, 2));
    EXPECT_NEAR(boxOf(regions[1]).min.x, 2 + 0.04 - 0.1, 1e-4);
    EXPECT_NEAR(area(regions[1]) + area(regions[2]), 8, 1e-3);

    const auto id = [&](int i) {
        return regions[i].toolpaths[0].metadata.regionId -
               regions[0].toolpaths[0].metadata.regionId;
    };
    EXPECT_THAT((std::array{id(1), id(2), id(3)}), ElementsAre(4, 5, 7));
}

TEST(MarkRegions, ALayerBareOnOneSideIsAllThatSidesShell)
{
    // Nothing lies below the first layer or above the last; the other layer covers part of each.
    const auto narrowOnWide = mark(1, 1, strips({4, 2}));
    ASSERT_EQ(kinds(narrowOnWide), "BT");
    EXPECT_NEAR(area(narrowOnWide[0]), 8, 1e-3);

    const auto wideOnNarrow = mark(1, 1, strips({2, 4}));
    ASSERT_EQ(kinds(wideOnNarrow), "BBT");
    EXPECT_NEAR(area(wideOnNarrow[0]), 4, 1e-3);
    EXPECT_NEAR(boxOf(wideOnNarrow[2]).max.x, 2 + 0.04 - 0.1, 1e-4);
    EXPECT_NEAR(area(wideOnNarrow[1]) + area(wideOnNarrow[2]), 8, 1e-3);
}

TEST(MarkRegions, EachIslandIsJudgedByWhatLiesOverIt)
{
    Groups layers = strips({2, 2, 2});
    for (int layer : {0, 1})
        layers[layer].addToolpaths(region(layer, rectangle(5, 0, 7, 2)).toolpaths);
    EXPECT_EQ(kinds(mark(1, 1, layers)), "BB.TT");
}

TEST(MarkRegions, ACoverOfLayersThatDifferTakesInWhatLiesNearItsLayersAndNoMore)
{
    // Each layer has the islands given, left of x = 2, and a row of posts that all layers share,
    // so that the loops that tell the layers apart are few among many.
    const auto layersOf = [](const std::vector<std::vector<Toolpath>>& islands) {
        Groups layers;
        for (const auto& ofLayer : islands) {
            const int layer = int(layers.size());
            std::vector<Region> regions;
            for (const Toolpath& island : ofLayer)
                regions.push_back(region(layer, island));
            for (int post = 0; post < 12; ++post)
                regions.push_back(region(
                    layer, rectangle(3 + 0.5f * float(post), 0, 3.2f + 0.5f * float(post), 0.2f)));
            layers.emplace_back(std::move(regions));
            layers.back().layer = layer;
        }
        return layers;
    };
    // The kinds of the regions of the islands.
    const auto islandKinds = [](const std::vector<Region>& regions) {
        std::vector<Region> islands;
        for (const Region& region : regions) {
            if (region.toolpaths.empty() || boxOf(region).max.x < 2)
                islands.push_back(region);
        }
        return kinds(islands);
    };
    const Toolpath bar = rectangle(0, 0, 1, 0.3f);
    const std::vector<Toolpath> split{rectangle(0, 0, 0.44f, 0.3f), rectangle(0.56f, 0, 1, 0.3f)};
    const Toolpath crumb = rectangle(0, 1, 0.1f, 1.1f);
    // Narrow wedges whose tips move by less than a bead from layer to layer.
    const auto wedge = [](float tip) {
        return Toolpath{{0, tip}, {0.04f, 0.1f}, {-0.04f, 0.1f}, {0, tip}};
    };
    EXPECT_EQ(
        islandKinds(mark(1, 1, layersOf({{wedge(0)}, {wedge(0.03f)}, {wedge(0)}, {wedge(0.03f)}}))),
        "B..T");
    // A bar with a gap wider than two beads in the layer between: top under the gap and bottom
    // over it, each piece of the rest sparse.
    EXPECT_EQ(islandKinds(mark(1, 1, layersOf({{bar}, {bar}, split, {bar}, {bar}}))), "BT....B..T");
    // A crumb that no other layer has is a shell of its own, bottom first.
    EXPECT_EQ(islandKinds(mark(1, 1, layersOf({{bar}, {bar, crumb}, {bar}}))), "B.BT");
}

TEST(MarkRegions, BridgesAreCutOutAndPassedOnOutlineByOutline)
{
    const Groups layers = strips({4, 4, 4});
    const Region bridge = with(region(1, rectangle(1, 0, 3, 2), {rectangle(1.5, 0.5, 2.5, 1.5)}),
                               &ToolpathMetadata::regionType, RegionType::Bridge);
    const auto regions = mark(1, 1, layers, {ToolpathGroup(bridge)});
    ASSERT_EQ(kinds(regions), "B...==T");
    EXPECT_NEAR(area({regions.begin() + 1, regions.begin() + 4}), 8 - 3, 1e-3);

    const auto collated = runNode(AlgoFactory<CollateRegions>(0.04), regions);
    ASSERT_EQ(kinds(collated), "S...=S");
    EXPECT_NEAR(area(collated[4]), 1.96 * 1.96 - 1.04 * 1.04, 1e-3);
}

TEST(CollateRegions, JoinsTopAndBottomAndOrdersByExtruder)
{
    const auto piece = [](float x0, float x1, RegionType type, int extruder) {
        Region result = region(0, rectangle(x0, 0, x1, 1));
        ToolpathMetadata& metadata = result.toolpaths[0].metadata;
        metadata.regionType = type;
        metadata.polygonId = 1 - extruder;
        metadata.extruder = extruder;
        return result;
    };
    const std::vector<Region> marked{
        piece(7, 8, RegionType::Top, 1),        piece(3, 4, RegionType::Sparse, 0),
        piece(0, 1, RegionType::Bottom, 0),     piece(1.03f, 2, RegionType::Top, 0),
        piece(5, 5.03f, RegionType::Sparse, 0), emptyRegion(1)};

    const auto regions = runNode(AlgoFactory<CollateRegions>(0.04), marked);
    ASSERT_EQ(kinds(regions), "S.S-");
    EXPECT_THAT(layersOf(regions), ElementsAre(0, 0, 0, 1));
    EXPECT_NEAR(area(regions[0]), 1.96 * 0.96, 1e-3);
    EXPECT_EQ(regions[2].toolpaths[0].metadata.extruder, 1);
}

TEST(MarkRegionsFlow, ACubeIsSolidInItsShellsAndHalfOfEachBeadSmaller)
{
    ProjectSettings settings = projectSettings();
    settings.setInt("profile.num_bottom_shells", 3);
    settings.setInt("profile.num_top_shells", 3);
    settings.setDbl("profile.extrusion_width_infill_multiplier", 2);

    const auto regions = runFlow<MarkRegionsFlow>(settings, prism(20, rectangle(0, 0, 2, 2)));
    ASSERT_EQ(kinds(regions), "SSS..............SSS");
    for (const Region& region : regions)
        EXPECT_NEAR(boxOf(region).min.x, 0.02 + 0.04, 1e-4);
}

} // namespace
