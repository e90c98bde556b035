/*
 * Checks how layers of toolpaths turn into a sequence of operations with a start, an end and a
 * frame round each printed layer, and how bed offset, minimum layer time and progress change them.
 * A helper hands all layers to the generator, primes it and only then iterates, copying each
 * operation. The layers are made of identical beads with round timings, so the expected durations
 * can be added up by hand.
 */
#include "Toolpath/Operations/OpGen.h"

#include "Support/ToolpathFixtures.h"

#include <gmock/gmock.h>

#include <algorithm>

using namespace zoTLP;
using fixtures::projectSettings;
using Kind = Operation::Kind;
using testing::ElementsAre;
using testing::Pair;

namespace {

// With this id in the settings the generator emits progress commands; with the default test
// settings it emits none.
constexpr char kProgressPrinterId[] = "5D8A2E7C-93B1-4C6F-A0E4-61F7B3D9C2A8";

// Beads of 6 cm, each of which takes one second above the first layer.
ToolpathGroup layerOf(int layer, int beads)
{
    ToolpathGroup group(std::vector<Toolpath>(beads, Toolpath{{0, 0, 1}, {6, 0, 1}}));
    // The layer number is set on the group only, and the operations are expected to carry it.
    group.layer = layer;
    group.setPathBeadWidth(0.04f);
    group.setPathBeadHeight(0.02f);
    return group;
}

std::vector<Operation> generate(const ProjectSettings& settings, std::vector<ToolpathGroup> layers)
{
    OpGen generator(settings);
    generator.input().consume(layers);
    generator.prime();
    std::vector<Operation> operations;
    for (const Operation& op : generator)
        operations.push_back(op);
    return operations;
}

// Gathers the data in job order, across operations, so the position in the result says nothing
// about the operation it came from.
std::vector<Command::Data> commandsOf(const std::vector<Operation>& operations, Command::Type type)
{
    std::vector<Command::Data> found;
    for (const Operation& op : operations) {
        for (const Command& command : op.commands) {
            if (command.type == type)
                found.push_back(command.data);
        }
    }
    return found;
}

} // namespace

TEST(OpGen, FramesTheLayersThatHaveToolpaths)
{
    std::vector<std::pair<Kind, int>> outline;
    for (const Operation& op :
         generate(projectSettings(), {layerOf(0, 0), layerOf(1, 2), layerOf(2, 0), layerOf(3, 1)}))
        outline.emplace_back(op.kind, op.layer);
    // The empty layer 0 at the start still gets its frame, while the empty layer 2 leaves no
    // trace. The closing travel and the end count as the layer after the last, 4. A job without
    // layers has the same five operations round no beads.
    EXPECT_THAT(outline,
                ElementsAre(Pair(Kind::printStart, 0), Pair(Kind::layerStart, 0),
                            Pair(Kind::layerEnd, 0), Pair(Kind::layerStart, 1), Pair(Kind::bead, 1),
                            Pair(Kind::bead, 1), Pair(Kind::layerEnd, 1), Pair(Kind::layerStart, 3),
                            Pair(Kind::bead, 3), Pair(Kind::layerEnd, 3), Pair(Kind::rapidDry, 4),
                            Pair(Kind::printEnd, 4)));
    EXPECT_EQ(generate(projectSettings(), {}).size(), 5u);
}

TEST(OpGen, AddsTheBedOffsetToAllAndTheBumpToFlaggedToolpaths)
{
    ProjectSettings settings = projectSettings();
    settings.setDoubleArray("printerType.build_volume.bed_offset", {11, 10, 0.5});
    ToolpathGroup layer = layerOf(0, 2);
    layer[1].metadata.zBump = true;

    const auto operations = generate(settings, {layer});
    const auto moves = commandsOf(operations, Command::Type::extrudeMove);
    ASSERT_EQ(moves.size(), 2u);
    // The bead ends at (6, 0, 1), and the offset moves it to (17, 10, 1.5); the flagged bead gets
    // 0.02 more in height.
    EXPECT_EQ(moves[0].to, ToolpathPoint(17, 10, 1.5f));
    EXPECT_EQ(moves[1].to, ToolpathPoint(17, 10, 1.52f));
    // Operations 0 and 1 are the start of the print and of the layer, so the two beads are 2 and
    // 3.
    EXPECT_FALSE(operations[2].zBump);
    EXPECT_TRUE(operations[3].zBump);
}

TEST(OpGen, AShortLayerIsSlowedToTheMinimumTimeButNotBelowTheFloor)
{
    ProjectSettings settings = projectSettings();
    settings.setDbl("profile.min_layer_time", 10);
    ToolpathGroup walled = layerOf(4, 5);
    // An ooze wall is timed apart from the other beads and does not help to fill the minimum time.
    walled[0].metadata.linetype = ToolpathLinetype::OozeWall;

    std::map<int, FabricationTime> times;
    for (const Operation& op :
         generate(settings, {layerOf(1, 4), layerOf(2, 12), layerOf(3, 1), walled}))
        times[op.layer] += op.timeDuration();
    // Four beads of one second are stretched to 10, and twelve already take longer. One bead of 6
    // cm would need 0.6 cm/s, so it stops at the floor and takes 6 seconds. On layer 4 the four
    // ordinary beads fill the 10 seconds, while the wall keeps its 3 cm/s and takes 2.
    EXPECT_FLOAT_EQ(times[1].extrudeMoveTime, 10);
    EXPECT_FLOAT_EQ(times[2].extrudeMoveTime, 12);
    EXPECT_FLOAT_EQ(times[3].extrudeMoveTime, 6); // at the floor of 1 cm/s
    EXPECT_FLOAT_EQ(times[4].extrudeMoveTime, 10);
    EXPECT_FLOAT_EQ(times[4].oozeWallMoveTime, 2);
}

TEST(OpGen, ProgressRisesToOneOnThePrinterThatShowsIt)
{
    const auto progressOf = [](const ProjectSettings& settings) {
        std::vector<float> values;
        const auto operations = generate(settings, {layerOf(1, 150), layerOf(2, 150)});
        for (const Command::Data& data : commandsOf(operations, Command::Type::displayProgress))
            values.push_back(data.value);
        return values;
    };
    ProjectSettings settings = projectSettings();
    EXPECT_THAT(progressOf(settings), testing::IsEmpty());

    settings.setStr("printerType.id", kProgressPrinterId);
    const std::vector<float> progress = progressOf(settings);
    // 300 beads give only 100 values, so progress is not sent with each bead.
    ASSERT_EQ(progress.size(), 100u);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(progress.back(), 1);

    // With this speed at zero there is no progress even on the printer that shows it.
    settings.setDbl("profile.speed_sparse_infill", 0);
    EXPECT_THAT(progressOf(settings), testing::IsEmpty());
}
