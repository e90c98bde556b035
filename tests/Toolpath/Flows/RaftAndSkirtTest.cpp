/*
 * Checks what is laid under and around a model: the raft's layers, and the loops of a skirt or
 * brim. The flows are fed plain regions, and the tests compare the outermost coordinates of the
 * toolpaths with the model's edge plus a border or distance. Both flows give no layers at all when
 * their settings rule them out.
 */
#include "Support/FlowFixtures.h"
#include "Toolpath/Flows/CreateRaftFlow.h"
#include "Toolpath/Flows/CreateSkirtBrimFlow.h"

#include <gmock/gmock.h>

#include <set>

using namespace fixtures;
using namespace zoTLP;
using testing::ElementsAre;

namespace {

ProjectSettings withRaft()
{
    ProjectSettings settings = projectSettings();
    settings.setBool("profile.raft_enabled", true);
    return settings;
}

TEST(CreateRaftFlow, LaysEachSectionWithItsOwnLines)
{
    ProjectSettings settings = withRaft();
    settings.setInt("profile.raft_base_num_perimeters", 2);
    settings.setInt("profile.raft_surface_num_perimeters", 0);
    const auto block = prism(3, rectangle(0, 0, 2, 2));

    const auto raft = runFlow<CreateRaftFlow>(settings, block);
    ASSERT_THAT(layersOf(raft), ElementsAre(0, 1, 2, 3, 4));
    // Two base layers, one interface layer and two surface layers, as the numeric values of their
    // line types.
    const int linetypes[] = {3, 3, 4, 5, 5};
    for (const ToolpathGroup& layer : raft) {
        for (const Toolpath& toolpath : layer)
            EXPECT_EQ(int(toolpath.metadata.linetype), linetypes[layer.layer]);
    }

    // The border is 0.4 and the base's bead 0.08; the base runs along x and the surface along y.
    EXPECT_NEAR(raft[0][0].findXmin(), -0.4 + 0.04, 1e-4);
    // The ring centres lie 0.04 and 0.08 inside the border, and the toolpath after the two rings
    // begins at 0.16.
    EXPECT_NEAR(raft[0][1].findXmin(), -0.4 + 0.08, 1e-4);
    EXPECT_NEAR(raft[0][2].findXmin(), -0.4 + 0.16, 1e-4);
    // The surface has no perimeters here, so its first toolpath is already a fill line. It ends
    // half a surface bead, 0.02, short of the border.
    EXPECT_TRUE(raft[4][0].isFillSparse());
    EXPECT_NEAR(raft[4][0].findYmin(), -0.4 + 0.02, 1e-4);

    EXPECT_TRUE(runFlow<CreateRaftFlow>(projectSettings(), block).empty());
    // The number of raft layers comes from the settings alone: without a model there are still
    // five groups.
    EXPECT_EQ(runFlow<CreateRaftFlow>(settings, std::vector<Region>()).size(), 5u);
}

TEST(CreateRaftFlow, IslandsShareAPolygonIdOnlyWhenTheirBordersMeet)
{
    // Each foot grows by the border of 0.4, so together they close a gap of up to 0.8: 0.5 is
    // bridged and leaves one island, 2 stays open and leaves two.
    for (const auto& [gap, islands] : {std::pair(0.5f, 1u), std::pair(2.f, 2u)}) {
        const std::vector<Region> feet{region(0, rectangle(-2, 0, -gap / 2, 1)),
                                       region(0, rectangle(gap / 2, 0, 2, 1))};
        const auto raft = runFlow<CreateRaftFlow>(withRaft(), feet);
        std::set<int> ids;
        for (const Toolpath& line : beads(raft.at(0), &Toolpath::isFill))
            ids.insert(line.metadata.polygonId);
        EXPECT_EQ(ids.size(), islands);
    }
}

TEST(CreateSkirtBrimFlow, ASkirtClearsTheFirstLayersAndABrimTouchesTheFirst)
{
    ProjectSettings settings = projectSettings();
    settings.setInt("profile.skirt_layers", 2);
    settings.setInt("profile.skirt_loops", 3);
    settings.setInt("profile.skirt_num_bottom_layers", 2);
    const std::vector<Region> widening{region(0, rectangle(0, 0, 2, 2), {circle(1, 1, 0.8)}),
                                       region(1, rectangle(1.9f, 0, 3, 2)),
                                       region(2, rectangle(0, 0, 4, 2))};

    // The skirt keeps its distance from the first two layers together, whose edge is at 3, so it
    // starts at 3.4; layer 2, reaching to 4, does not count. At distance 0 the loops start from
    // layer 0 alone, at 2.
    for (const auto& [distance, edge] : {std::pair(0.4, 3.4), std::pair(0.0, 2.0)}) {
        settings.setDbl("profile.skirt_distance", distance);
        const auto loops = runFlow<CreateSkirtBrimFlow>(settings, widening);
        ASSERT_THAT(layersOf(loops), ElementsAre(0, 0, 0, 1, 1, 1));
        for (std::size_t i = 0; i < loops.size(); ++i) {
            ASSERT_EQ(loops[i].size(), 1u);
            // Loops go from the inside out, each centre half a bead into its own place: for the
            // skirt 3.42, 3.46 and 3.5.
            EXPECT_NEAR(loops[i][0].findXmax(), edge + (i % 3 + 0.5) * 0.04, 1e-4);
            EXPECT_TRUE(loops[i][0].isSkirtBrim() && !loops[i][0].isPerimeter());
        }
    }
}

TEST(CreateSkirtBrimFlow, NeedsOneExtruderNoRaftAndACountOfLoops)
{
    const auto block = prism(2, rectangle(0, 0, 2, 2));
    EXPECT_TRUE(runFlow<CreateSkirtBrimFlow>(projectSettings(2), block).empty());
    EXPECT_TRUE(runFlow<CreateSkirtBrimFlow>(withRaft(), block).empty());

    ProjectSettings settings = projectSettings();
    settings.setInt("profile.skirt_loops", 0);
    EXPECT_TRUE(runFlow<CreateSkirtBrimFlow>(settings, block).empty());
    // Zero loops means no skirt, but a negative count is refused with an exception.
    settings.setInt("profile.skirt_loops", -1);
    EXPECT_THROW(runFlow<CreateSkirtBrimFlow>(settings, block), std::length_error);
}

} // namespace
