/*
 * Checks the functions that turn the flat project settings into typed records for the bed, fills,
 * raft, skirt, ooze wall and prime lines. Each case starts from the fixture's settings, changes a
 * few keys and builds the records anew, since a record is computed from the settings passed in.
 * Several records depend on the same keys: turning on the raft or adding an extruder also decides
 * whether there is a skirt.
 */
#include "Toolpath/Settings/SettingRecords.h"

#include "Support/ToolpathFixtures.h"

#include <gmock/gmock.h>

using namespace zoTLP;
using fixtures::projectSettings;
using testing::ElementsAre;

TEST(SettingRecords, TheBedIsCentredAndNeedsThreeSizes)
{
    ProjectSettings settings = projectSettings();
    settings.setDoubleArray("printerType.build_volume.bed_size", {20, 10, 5});
    settings.setDoubleArray("printerType.build_volume.bed_offset", {10, 5, 0});
    const Bounds bed = constructBedBounds(settings);
    // With these numbers x runs from 0 - 10 to 20 - 10 and y from 0 - 5 to 10 - 5, while the zero
    // offset leaves z starting at the bed.
    EXPECT_EQ(bed.range, hyLinear::Range3d({-10, -5, 0}, {10, 5, 5}));
    EXPECT_EQ(bed.getRange2d(), hyLinear::Range2d({-10, -5}, {10, 5}));

    settings.setDoubleArray("printerType.build_volume.bed_size", {20, 10});
    EXPECT_THROW(constructBedBounds(settings), std::out_of_range);
}

TEST(SettingRecords, AFillsPatternAndSpacingFollowItsKind)
{
    const struct {
        std::string kind, name;
        int density;
        PatternFillType pattern;
        // The spacing is the line width divided by the density: 0.05 / 0.20 = 0.25 and 0.05 / 0.50
        // = 0.1. A solid fill ignores the density and keeps 0.05, and a density of 0 gives 0,
        // which turns the fill off instead of dividing by zero.
        double spacing, turn;
    } cases[] = {
        {"solid", "Honeycomb", 0, PatternFillType::Rectilinear, 0.05, M_PI / 2},
        {"solid", "Concentric", 0, PatternFillType::Concentric, 0.05, M_PI / 3},
        {"sparse", "Honeycomb", 20, PatternFillType::Honeycomb, 0.25, M_PI / 2},
        {"sparse", "honeycomb", 0, PatternFillType::Rectilinear, 0, M_PI / 2},
        {"support", "Layerlock", 50, PatternFillType::Layerlock, 0.1, M_PI / 2},
    };
    for (const auto& [kind, name, density, pattern, spacing, turn] : cases) {
        SCOPED_TRACE(kind + ' ' + name);
        ProjectSettings settings = projectSettings();
        settings.setDbl("profile.extrusion_width_infill_multiplier", 1.25);
        settings.setStr("profile." + kind + "_infill_pattern", name);
        settings.setInt("profile." + kind + "_infill_density", density);
        const FillSettings fill = constructFillSettings(settings, kind);
        EXPECT_EQ(fill.pattern, pattern);
        EXPECT_NEAR(fill.spacing, spacing, 1e-6);
        EXPECT_NEAR(fill.angles.at(1) - fill.angles.at(0), turn, 1e-6);
        EXPECT_EQ(fill.enabled, spacing > 0);
        // Support counts as sparse too; only the solid kind does not.
        EXPECT_EQ(fill.sparse, kind != "solid");
    }
    // With 0 as the second argument the result is what a width of 0.04 would give, 0.04 / 0.5.
    EXPECT_DOUBLE_EQ(calcSpacing(50, 0), 0.08);
}

TEST(SettingRecords, ARaftCountsOnlyWhenItIsOn)
{
    ProjectSettings settings = projectSettings();
    EXPECT_EQ(constructRaftSettings(settings).numRaftLayers, 0u);
    EXPECT_TRUE(constructSkirtBrimSettings(settings).enabled);
    // The height for priming follows the raft as well: 0.02 without one and 0.03 below, once it is
    // on.
    EXPECT_EQ(constructPrimeSettings(settings).firstLayerHeight, 0.02);

    settings.setBool("profile.raft_enabled", true);
    const RaftSettings raft = constructRaftSettings(settings);
    EXPECT_EQ(raft.numRaftLayers, 5u);
    EXPECT_FLOAT_EQ(raft.base.fillSettings.spacing, 0.2f);
    EXPECT_FLOAT_EQ(raft.interface.fillSettings.spacing, 0.1f);
    EXPECT_FLOAT_EQ(raft.surface.fillSettings.spacing, 0.04f);
    EXPECT_FALSE(constructSkirtBrimSettings(settings).enabled);
    EXPECT_EQ(constructPrimeSettings(settings).firstLayerHeight, 0.03);

    for (const char* key :
         {"profile.raft_base_num_layers", "profile.raft_surface_num_perimeters"}) {
        // A fresh copy for each key keeps the -1 of one from causing the exception expected of the
        // other.
        ProjectSettings negative = settings;
        negative.setInt(key, -1);
        EXPECT_THROW(constructRaftSettings(negative), std::length_error) << key;
        // With the raft off the same bad count does no harm, so it is reported only when it would
        // be used.
        negative.setBool("profile.raft_enabled", false);
        EXPECT_NO_THROW(constructRaftSettings(negative)) << key;
    }
}

TEST(SettingRecords, TheExtruderCountDecidesOnSkirtOozeWallAndPrimeLines)
{
    for (int extruders : {0, 1, 2, 3}) {
        ProjectSettings settings = projectSettings(extruders);
        settings.setBool("profile.oozewall_enabled", true);
        // The skirt needs exactly one extruder and the ooze wall exactly two, even though its own
        // setting is on for every count.
        EXPECT_EQ(constructSkirtBrimSettings(settings).enabled, extruders == 1);
        EXPECT_EQ(constructOozeWallSettings(settings).enabled, extruders == 2);
        EXPECT_EQ(constructPrimeSettings(settings).extruderIds.size(), std::size_t(extruders));
        settings.setBool("profile.mult_materials_single_filament", true);
        // A single filament needs one prime line at most, and with no extruders there is still
        // none.
        EXPECT_EQ(constructPrimeSettings(settings).extruderIds.size(), extruders > 0 ? 1u : 0u);
    }
    EXPECT_THAT(constructExtruderIds(projectSettings(3)), ElementsAre(0, 1, 2));
    // Ids count up from 0, so a negative number of extruders has no list and is refused.
    EXPECT_THROW(constructExtruderIds(projectSettings(-1)), std::length_error);
    EXPECT_DOUBLE_EQ(constructOozeWallSettings(projectSettings(2)).distanceFromModel, 0.4);
}
