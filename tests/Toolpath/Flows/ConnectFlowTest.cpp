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

TEST(ConnectFlow, ABatchCostsAsMuchAsTheLargestLayerAndStartsFromTheOrigin)
{
    std::vector<int> counts(28, 3);
    counts[0] = counts[1] = 0;
    counts[2] = 10;
    const Groups layers = connect(projectSettings(), loops(counts));
    ASSERT_EQ(layers.size(), counts.size());

    std::vector<int> batchStarts;
    for (int layer = 2; layer < int(layers.size()); ++layer) {
        const ToolpathPoint start = layers[layer][0][0];
        if (start == ToolpathPoint(0, 0, 0.02f))
            batchStarts.push_back(layer);
        else
            EXPECT_EQ(start, layers[layer - 1].getLastToolpath().getLastPoint());
    }
    EXPECT_THAT(batchStarts, ElementsAre(2, 3, 15, 27));
}

TEST(ConnectFlow, OverARaftTheModelAndItsRegionsMoveUpTogether)
{
    ProjectSettings settings = projectSettings();
    settings.setBool("profile.raft_enabled", true);
    // Each layer is a batch, so its first travel leaves the origin. Only model layer 1 is in the
    // way.
    const std::vector<Region> obstacle{region(1, rectangle(1, -1, 2, 1))};
    const Groups layers = connect(settings, loops({1, 1, 1, 1}), loops({1, 1, 1, 1, 1}), obstacle);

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
