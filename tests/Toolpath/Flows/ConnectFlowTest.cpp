#include "Toolpath/Flows/ConnectFlow.h"

#include "Support/FlowFixtures.h"
#include "Toolpath/Flows/LayerGeometry.h"

#include <gmock/gmock.h>

using namespace fixtures;
using namespace zoTLP;
using testing::ElementsAre;

namespace {

using Groups = std::vector<ToolpathGroup>;

// Layers with the given numbers of separate loops.
Groups loops(const std::vector<int>& counts)
{
    Groups layers;
    for (int count : counts) {
        ToolpathGroup& layer = layers.emplace_back(emptyGroup(int(layers.size())));
        for (int i = 0; i < count; ++i) {
            const Region loop = region(layer.layer, rectangle(3 + i, 0, 3.5f + i, 0.5));
            layer.addToolpaths(with(loop, &ToolpathMetadata::perimeterIndex, 0).toolpaths);
        }
    }
    return layers;
}

Groups connect(const ProjectSettings& settings, const Groups& perimeters, const Groups& raft = {},
               const std::vector<Region>& regions = {})
{
    ConnectFlow flow(settings);
    flow.input<ConnectFlow::Perimeters>().consume(perimeters);
    flow.input<ConnectFlow::Raft>().consume(raft);
    flow.input<ConnectFlow::Regions>().consume(regions);
    return readAll(flow);
}

TEST(ConnectFlow, ABatchCostsAsMuchAsTheLargestLayerAndGoesOnWhereTheOneBeforeEnded)
{
    std::vector<int> counts(28, 3);
    counts[0] = counts[1] = 0;
    counts[2] = 10;
    const Groups layers = connect(projectSettings(), loops(counts));
    ASSERT_EQ(layers.size(), counts.size());

    // Inside a batch a layer begins on the loop where the one before ended; a batch begins on the
    // loop nearest the origin, from wherever the batch before it ended.
    std::vector<int> batchStarts;
    for (int layer = 2; layer < int(layers.size()); ++layer) {
        const Toolpath& travel = layers[layer][0];
        if (travel[0] != travel[1])
            batchStarts.push_back(layer);
        if (layer > 2) {
            EXPECT_EQ(travel[0], layers[layer - 1].getLastToolpath().getLastPoint()) << layer;
        }
    }
    EXPECT_THAT(batchStarts, ElementsAre(2, 3, 15, 27));
}

// Each layer is a batch, walked from the origin inside the first tower and ending on the second:
// every layer change goes back across the air.
TEST(ConnectFlow, EveryLayerChangeFromOneTowerToTheOtherRetracts)
{
    const float towers[] = {-0.5f, 3};
    Groups layers;
    std::vector<Region> outlines;
    for (int layer = 0; layer < 6; ++layer) {
        ToolpathGroup& group = layers.emplace_back(emptyGroup(layer));
        for (float x : towers) {
            const Region ring = region(layer, rectangle(x, -0.5f, x + 1, 0.5f));
            group.addToolpaths(with(ring, &ToolpathMetadata::perimeterIndex, 0).toolpaths);
            outlines.push_back(region(layer, rectangle(x - 0.05f, -0.55f, x + 1.05f, 0.55f)));
        }
    }

    const Groups connected = connect(projectSettings(), layers, {}, outlines);
    ASSERT_EQ(connected.size(), layers.size());
    for (int layer = 1; layer < int(connected.size()); ++layer) {
        const Toolpath& travel = connected[layer][0];
        ASSERT_LT(travel[1].x, 1) << layer;
        EXPECT_GT(travel[0].x, 2.9f) << layer;
        EXPECT_TRUE(travel.isRapidDry()) << layer;
    }
}

// Where the part narrows, the first travel of the narrower layer runs over the wider one below and
// crosses no outline of it, but it leaves the part's own wall at its height: there it would ooze.
TEST(ConnectFlow, ALayerChangeFromOutsideTheNarrowedPartRetracts)
{
    Groups layers;
    std::vector<Region> outlines;
    for (int layer = 0; layer < 4; ++layer) {
        const bool wide = layer < 2;
        const Region ring = region(layer, wide ? rectangle(-0.5f, -0.5f, 4, 0.5f)
                                               : rectangle(1.5f, -0.3f, 2.5f, 0.3f));
        layers.emplace_back(emptyGroup(layer))
            .addToolpaths(with(ring, &ToolpathMetadata::perimeterIndex, 0).toolpaths);
        outlines.push_back(region(layer, wide ? rectangle(-0.55f, -0.55f, 4.05f, 0.55f)
                                              : rectangle(1.45f, -0.35f, 2.55f, 0.35f)));
    }

    const Groups connected = connect(projectSettings(), layers, {}, outlines);
    ASSERT_EQ(connected.size(), layers.size());
    const Toolpath& travel = connected[2][0];
    ASSERT_TRUE(travel[0].x < 1.4f || travel[0].x > 2.6f) << travel[0].x;
    EXPECT_TRUE(travel.isRapidDry());
    EXPECT_FALSE(connected[3][0].isRapidDry());
}

TEST(ConnectFlow, OverARaftTheModelAndItsRegionsMoveUpTogether)
{
    ProjectSettings settings = projectSettings();
    settings.setBool("profile.raft_enabled", true);
    // The model's loop moves aside and back on every layer; only model layer 1 is in the way of
    // the travels.
    Groups model = loops({1, 1, 1, 1});
    for (int layer : {1, 3})
        model[layer].translate(3, 0, 0);
    const std::vector<Region> obstacle{region(1, rectangle(4.5f, -1, 5, 1))};
    const Groups layers = connect(settings, model, loops({1, 1, 1, 1, 1}), obstacle);

    std::string travels;
    for (const ToolpathGroup& layer : layers)
        travels += layer[0].isRapidDry() ? 'D' : 'l';
    EXPECT_EQ(travels, "lllllllDl");
}

TEST(ConnectFlow, FailuresReachTheReader)
{
    EXPECT_THROW(connect(projectSettings(0), loops({1})), std::out_of_range);

    Groups foreign = loops(std::vector<int>(40, 1));
    foreign[20][0].metadata.extruder = 5;
    EXPECT_THROW(connect(projectSettings(2), foreign), std::out_of_range);
}

} // namespace
