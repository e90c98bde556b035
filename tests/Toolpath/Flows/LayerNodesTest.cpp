/*
 * Runs the nodes that group, interleave and unite regions by layer on small hand-made inputs and
 * checks which layers come out and what they hold. The squares have known places and areas, so a
 * position or an area tells which inputs went into a result. Input order matters throughout, as
 * the nodes and the reader take layers from the front on.
 */
#include "Toolpath/Flows/LayerNodes.h"

#include "Support/FlowFixtures.h"
#include "Toolpath/Flows/LayerGeometry.h"
#include "Toolpath/Flows/Outline.h"

#include <gmock/gmock.h>

using namespace fixtures;
using namespace zoTLP;
using QZFlow::AlgoFactory;
using testing::ElementsAre;

namespace {

Region square(int layer, float x = 0)
{
    return region(layer, rectangle(x, 0, x + 2, 2));
}

TEST(LayerNodes, MergingGivesOneGroupForEveryLayerButAnEmptyLastOne)
{
    // A region behind its turn joins the group being filled: -1 goes into layer 0, and the late 1
    // into layer 2, which leaves layer 1 empty.
    const std::vector<Region> regions{square(-1), square(0), square(2), square(1), emptyRegion(3)};
    const auto layers = runNode(AlgoFactory<MergeRegionsIntoLayer>(), regions);

    ASSERT_THAT(layersOf(layers), ElementsAre(0, 1, 2));
    EXPECT_EQ(layers[0].size(), 2u);
    EXPECT_EQ(layers[1].size(), 0u);
    EXPECT_EQ(layers[2].size(), 2u);
}

TEST(LayerNodes, InterleavingKeepsInputOrderAndStopsAtAGap)
{
    const auto at = [](int layer, float x) { return ToolpathGroup(square(layer, x)); };
    // The x of a square tells where it came from. No input has a layer 2, so the square at 9 on
    // layer 3 is not passed on.
    const std::vector<ToolpathGroup> first{at(0, 1), at(0, 2), at(1, 4), at(3, 9)};
    const std::vector<ToolpathGroup> second{at(1, 5)};
    const std::vector<ToolpathGroup> third{at(0, 3)};

    std::vector<float> order;
    for (const auto& group : runNode(AlgoFactory<MergeToolpathGroups3>(), first, second, third))
        order.push_back(group[0].findXmin());
    EXPECT_THAT(order, ElementsAre(1, 2, 3, 4, 5));

    // Read in another order, the inputs are still passed on as listed.
    order.clear();
    // Names the input for each turn: first is now input 2, second 0 and third 1.
    const MergeToolpathGroups3::Order listed{2, 0, 1};
    for (const auto& group :
         runNode(AlgoFactory<MergeToolpathGroups3>(listed), second, third, first))
        order.push_back(group[0].findXmin());
    EXPECT_THAT(order, ElementsAre(1, 2, 3, 4, 5));
}

TEST(LayerNodes, AccumulatingDropsLowerLayersAndLeavesHigherOnes)
{
    const std::vector<Region> regions{square(0), square(1), square(1), square(3)};
    RegionReader reader(regions.begin());
    const RegionReader end(regions.end());

    EXPECT_THAT(layersOf(accumulateRegionsForLayer(reader, end, 1)), ElementsAre(1, 1));
    // Asking for the missing layer 2 must leave the region of layer 3 unread, for the next call to
    // find.
    EXPECT_TRUE(accumulateRegionsForLayer(reader, end, 2).empty());
    EXPECT_THAT(layersOf(accumulateRegionsForLayer(reader, end, 3)), ElementsAre(3));
}

TEST(LayerGeometry, IntersectionIsWhatAllGroupsShare)
{
    using Groups = std::vector<ToolpathSpan>;
    const Region a = square(0), b = square(0, 0.5), c = square(0, 1.5), far = square(0, 5);
    EXPECT_TRUE(intersect(Groups{}).empty());
    EXPECT_NEAR(area(intersect(Groups{a})), 4, 1e-5);
    // The three share x from 1.5 to 2, over a depth of 2.
    EXPECT_NEAR(area(intersect(Groups{a, b, c})), 1, 1e-5);
    EXPECT_TRUE(intersect(Groups{a, far, b}).empty());
}

TEST(Outline, UnitesTheFirstLayersAndForgetsTheirMetadata)
{
    const std::vector<Region> regions{
        region(0, rectangle(0, 0, 6, 3), {rectangle(1, 1, 2, 2), rectangle(4, 1, 5, 2)}),
        with(region(1, rectangle(3, 0, 7, 3)), &ToolpathMetadata::support, true), square(2, 10)};

    const auto holed = runNode(AlgoFactory<Outline>(2, true), regions);
    ASSERT_THAT(layersOf(holed), ElementsAre(0));
    ASSERT_EQ(holed[0].toolpaths.size(), 2u);
    EXPECT_NEAR(boxOf(holed[0]).max.x, 7, 1e-5);
    // The second layer covers the hole at x = 4 to 5, so the one that ends at 2 is left.
    EXPECT_NEAR(holed[0].toolpaths[1].findXmax(), 2, 1e-5);
    for (const Toolpath& loop : holed[0].toolpaths)
        EXPECT_EQ(loop.metadata, ToolpathMetadata());

    // Without holes the outline is a full 7 by 3.
    EXPECT_NEAR(area(runNode(AlgoFactory<Outline>(2, false), regions)), 21, 1e-4);
    EXPECT_TRUE(runNode(AlgoFactory<Outline>(0, true), regions).empty());
}

} // namespace
