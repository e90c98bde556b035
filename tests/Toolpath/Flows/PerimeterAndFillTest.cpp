/*
 * Checks how a layer's outlines become perimeter rings, and how marked regions become fill lines.
 * Each test changes a few values of the shared project settings and drives one flow through
 * runFlow, whose second template argument picks the output: by default the rings, with 1 the
 * regions left inside them for fill. The expected positions and lengths follow from a bead 0.04
 * wide.
 */
#include "Support/FlowFixtures.h"
#include "Toolpath/Flows/LayerGeometry.h"
#include "Toolpath/Flows/MakeFillFlow.h"
#include "Toolpath/Flows/MakePerimFlow.h"

#include <gmock/gmock.h>

using namespace fixtures;
using namespace zoTLP;
using testing::ElementsAre;

namespace {

// Support first, then the model; an empty layer; a speck too small for any perimeter.
std::vector<ToolpathGroup> outlines()
{
    ToolpathGroup both(with(region(0, rectangle(5, 0, 7, 2)), &ToolpathMetadata::support, true));
    both.addToolpaths(region(0, rectangle(0, 0, 2, 2)).toolpaths);
    return {both, emptyGroup(1), ToolpathGroup(region(2, rectangle(0, 0, 0.03f, 0.03f)))};
}

TEST(MakePerimFlow, InsetsModelAndSupportByTheirOwnCounts)
{
    ProjectSettings settings = projectSettings();
    settings.setInt("profile.num_perimeters", 3);
    settings.setDbl("profile.perimeter_overlap_ratio", 0.1);

    const auto perimeters = runFlow<MakePerimFlow>(settings, outlines());
    // The first ring's centre lies half a bead inside the edge and the next ones follow at 0.04 *
    // (1 - 0.1) = 0.036, which gives 0.02, 0.056 and 0.092. The innermost ring carries -1 in place
    // of its number, so the support's only ring, at 5 + 0.02, has -1 as well. The model comes out
    // first although the support went in first.
    const std::pair<float, int> expected[] = {{0.02f, 0}, {0.056f, 1}, {0.092f, -1}, {5.02f, -1}};
    ASSERT_EQ(perimeters.at(0).size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_NEAR(perimeters[0][i].findXmin(), expected[i].first, 1e-5);
        EXPECT_EQ(perimeters[0][i].metadata.perimeterIndex, expected[i].second);
    }

    const auto inner = runFlow<MakePerimFlow, 1>(settings, outlines());
    // Layer 0 gives one inner group for the model and one for the support. The empty layer and the
    // speck still give a group each, so no layer number drops out.
    ASSERT_THAT(layersOf(inner), ElementsAre(0, 0, 1, 2));
    EXPECT_EQ(inner[0].toolpaths.at(0), perimeters[0][2]);
    EXPECT_TRUE(inner[1].toolpaths.at(0).isSupport());
    EXPECT_TRUE(inner[3].toolpaths.empty());
}

TEST(MakePerimFlow, APartWithoutPerimetersKeepsItsWholeAreaForFill)
{
    ProjectSettings settings = projectSettings();
    settings.setInt("profile.support_num_perimeters", 0);
    EXPECT_TRUE(
        beads(runFlow<MakePerimFlow>(settings, outlines()).at(0), &Toolpath::isSupport).empty());
    // With no ring to inset it, the support's 2 x 2 square comes through whole.
    EXPECT_NEAR(area(runFlow<MakePerimFlow, 1>(settings, outlines()).at(1)), 4, 1e-5);

    settings.setInt("profile.support_num_perimeters", -1);
    EXPECT_THROW(runFlow<MakePerimFlow>(settings, outlines()), std::length_error);
}

TEST(MakePerimFlow, SimplifiesRingsAndInnerRegions)
{
    const std::vector<ToolpathGroup> round{ToolpathGroup(region(0, circle(0, 0, 1, 1000)))};
    EXPECT_LT(runFlow<MakePerimFlow>(projectSettings(), round).at(0)[0].size(), 200u);
    EXPECT_LT((runFlow<MakePerimFlow, 1>(projectSettings(), round).at(0).toolpaths[0].size()),
              200u);
}

Region marked(int layer, RegionType type)
{
    return with(region(layer, rectangle(0.01f, 0.01f, 2.01f, 2.01f)), &ToolpathMetadata::regionType,
                type);
}

TEST(MakeFillFlow, FillsEachKindOfRegionAtItsDensityAndTurnsEveryLayer)
{
    ProjectSettings settings = projectSettings();
    settings.setDbl("profile.sparse_infill_angle", 0);
    settings.setInt("profile.support_infill_density", 50);
    const std::vector<Region> regions{
        marked(0, RegionType::Sparse), marked(1, RegionType::Sparse), marked(1, RegionType::Solid),
        with(marked(1, RegionType::Solid), &ToolpathMetadata::support, true)};

    const auto fills = runFlow<MakeFillFlow>(settings, regions);
    ASSERT_THAT(layersOf(fills), ElementsAre(0, 1, 1, 1));
    // Filled solid, the 2 x 2 square takes 4 / 0.04 = 100 of line. Sparse regions get a fifth of
    // that; the support area follows its own density of 50 although it is marked Solid.
    const double lengths[] = {20, 20, 100, 50};
    for (std::size_t i = 0; i < fills.size(); ++i)
        EXPECT_NEAR(fills[i].calculateLength(), lengths[i], 0.02 * lengths[i]);
    EXPECT_NEAR(fills[0][0].findYmin(), fills[0][0].findYmax(), 1e-4);
    EXPECT_NEAR(fills[1][0].findXmin(), fills[1][0].findXmax(), 1e-4);
}

TEST(MakeFillFlow, ARegionWithoutFillStillGivesAGroupAndOnlyAnUnmarkedOneIsReported)
{
    ProjectSettings settings = projectSettings();
    settings.setInt("profile.sparse_infill_density", 0);
    // Bridge detection lays the lines of a bridged support area too: a fill there would lie on
    // them.
    const std::vector<Region> regions{
        emptyRegion(0), marked(1, RegionType::Sparse), marked(2, RegionType::Bridge),
        with(marked(2, RegionType::Bridge), &ToolpathMetadata::support, true),
        marked(3, RegionType::None)};

    testing::internal::CaptureStdout();
    const auto fills = runFlow<MakeFillFlow>(settings, regions);
    // Matching the start of the output also shows that the regions of layers 0 to 2 were passed
    // over silently.
    EXPECT_THAT(testing::internal::GetCapturedStdout(),
                testing::StartsWith("Invalid toolpath for fill: [l=3,"));
    EXPECT_THAT(layersOf(fills), ElementsAre(0, 1, 2, 2, 3));
    EXPECT_TRUE(ToolpathGroup(fills).empty());
}

} // namespace
