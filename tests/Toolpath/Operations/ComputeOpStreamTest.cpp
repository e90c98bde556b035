/*
 * Runs the whole computation from regions to a stream of operations and checks what must hold for
 * a complete job: filament used, continuity of the tool's position, travel heights, retraction and
 * cancelling. Each test feeds regions through one helper, which records the operations, the
 * running totals and the layers reported through the callbacks. The tests then replay the recorded
 * commands in order, keeping track of the tool themselves instead of relying on the totals alone.
 * Lengths are in centimetres.
 */
#include "Toolpath/Operations/ComputeOpStream.h"

#include "Support/ToolpathFixtures.h"

#include <gmock/gmock.h>

#include <set>

using namespace zoTLP;
using namespace fixtures;
using Kind = Operation::Kind;

namespace {

struct Job {
    hyUtil::Error error;
    std::vector<Operation> operations;
    FabricationMetadata totals; // as of the last operation
    // Layers already reported through the layer callback, filled while the job runs so that the
    // operation callback can check the order.
    std::set<int> layers;
};

// Cancelling is asked for when exactly cancelAfter operations have been recorded. The default 0
// lets a job run to its end only because the question is first put after an operation; asked
// earlier, 0 == 0 would cancel at once.
Job run(const ProjectSettings& settings, std::vector<Region> regions, std::size_t cancelAfter = 0)
{
    QZFlow::DynamicConsumer<Region> source;
    source.consume(regions);
    Job job;
    job.error = computeOpStream(
        settings, source,
        [&](const Operation& op, const FabricationMetadata& totals) {
            // Only operations that lay beads have to wait for their layer's callback; the start of
            // the print, for one, comes without it.
            if (op.timeDuration().extrudeMoveTime > 0) {
                EXPECT_TRUE(job.layers.count(op.layer)) << "before its layer's callback";
            }
            job.operations.push_back(op);
            // Overwritten by each call, so the totals of the last operation remain.
            job.totals = totals;
        },
        [&](const ToolpathGroup& layer) { job.layers.insert(layer.layer); },
        [&] { return job.operations.size() == cancelAfter; });
    return job;
}

std::vector<Region> block(int layers)
{
    // A square of 2 by 2; with the layers of 0.02 used here, 100 of them make a cube of 2.
    return prism(layers, rectangle(-1, -1, 1, 1));
}

// What each tool has been fed while standing still.
std::map<std::uint32_t, double> netRetraction(const Job& job)
{
    std::map<std::uint32_t, double> net;
    for (const Operation& op : job.operations) {
        for (const auto& [type, data] : op.commands) {
            // Only feeds without a move count: a retraction adds a negative amount and the restart
            // a positive one, so a tool that ends ready to print sums to 0. A tool that never did
            // either has no entry at all, which the exact matchers notice.
            if (type == Command::Type::extrude)
                net[data.tools[0]] += data.extrusion;
        }
    }
    return net;
}

} // namespace

TEST(ComputeOpStream, ASolidCubeTakesItsVolumeOfFilament)
{
    ProjectSettings settings = projectSettings();
    // Solid infill and no skirt, so that the filament is that of the cube alone.
    settings.setInt("profile.sparse_infill_density", 100);
    settings.setInt("profile.skirt_loops", 0);
    const Job job = run(settings, block(100));
    ASSERT_FALSE(job.error);
    EXPECT_EQ(job.layers.size(), 100u);
    // The cube has 8 cubic centimetres, and a filament 0.175 thick has a cross-section of pi *
    // 0.0875 * 0.0875 = 0.02405, which gives a length of 332.6.
    EXPECT_NEAR(job.totals.extrudeLength, 333, 333 * 0.04);

    FabricationMetadata sums;
    for (const Operation& op : job.operations) {
        sums.time += op.timeDuration();
        sums.extrudeLength += op.filamentLengthConsumed();
    }
    // Compared exactly: adding the same numbers in the same order gives the same result, so a
    // difference means that an operation was missed or counted twice.
    EXPECT_EQ(job.totals.extrudeLength, sums.extrudeLength);
    EXPECT_EQ(job.totals.time.total(), sums.time.total());
    EXPECT_THAT(netRetraction(job), testing::ElementsAre(testing::Pair(0, 0)));
}

TEST(ComputeOpStream, EveryBeadStartsWhereTheToolIs)
{
    ProjectSettings settings = projectSettings();
    settings.setDoubleArray("printerType.build_volume.bed_offset", {11, 11, 0});
    settings.setBool("profile.prime_enabled", true);
    const Job job = run(settings, prism(12, rectangle(-1, -1, 1, 1), {circle(0, 0, 0.4)}));

    ToolpathPoint tool;
    int beads = 0;
    for (const Operation& op : job.operations) {
        for (const auto& [type, data] : op.commands) {
            if (type == Command::Type::extrudeMove) {
                ++beads;
                ASSERT_LT(ToolpathPoint::distance3D(tool, data.from), 1e-3) << "layer " << op.layer;
                // Layers count from 0 and a bead lies at the top of its layer: 0.02 on layer 0 and
                // 0.24 on layer 11.
                ASSERT_NEAR(data.to.z, 0.02 * (op.layer + 1), 1e-5);
            }
            if (type == Command::Type::extrudeMove || type == Command::Type::move)
                tool = data.to;
        }
    }
    // Guards against a job with few or no beads, in which the checks in the loop would prove
    // little.
    EXPECT_GT(beads, 1000);
}

// Two towers 4 cm apart, with layers of 0.2 mm: the travels from one to the other on the layers
// under a millimetre, and the changes to the layer at a millimetre, would scrape the beads below.
TEST(ComputeOpStream, NoLongTravelMovesSidewaysUnderAMillimetreOverThePlate)
{
    std::vector<Region> regions;
    for (int layer = 0; layer < 6; ++layer) {
        for (float x : {-3.0f, 2.0f})
            regions.push_back(region(layer, rectangle(x, -0.5f, x + 1, 0.5f)));
    }
    const Job job = run(projectSettings(), regions);
    ASSERT_FALSE(job.error);

    // The sideways steps of the travel since the last bead, from where the tool really was.
    std::vector<std::pair<ToolpathPoint, ToolpathPoint>> steps;
    double length = 0;
    int nearThePlate = 0; // long travels on the layers up to a millimetre
    ToolpathPoint tool;
    for (const Operation& op : job.operations) {
        for (const auto& [type, data] : op.commands) {
            if (type == Command::Type::extrudeMove) {
                ASSERT_LT(ToolpathPoint::distance3D(tool, data.from), 1e-5) << "layer " << op.layer;
                // Judged only when the next bead begins, because the whole length of a travel is
                // not known before; travels of up to a centimetre may stay low.
                if (length > 1) {
                    nearThePlate += op.layer < 5;
                    for (const auto& [from, to] : steps) {
                        EXPECT_GE(std::min(from.z, to.z), 0.1f - 1e-5f)
                            << "layer " << op.layer << " to " << to;
                    }
                }
                steps.clear();
                length = 0;
            }
            // The moves at the start of the print come before or between the homing steps and can
            // leave axes unset, so distances from there mean nothing.
            const bool homed = op.kind != Kind::printStart;
            // Moves straight up or down are no sideways step, but they still update the tool
            // below, so the next step starts at the right height.
            if (homed && type == Command::Type::move &&
                ToolpathPoint::distance2D(tool, data.to) > 1e-6f) {
                steps.emplace_back(tool, data.to);
                length += ToolpathPoint::distance2D(tool, data.to);
            }
            if (type == Command::Type::extrudeMove || type == Command::Type::move)
                tool = data.to;
        }
    }
    // Each layer has both towers and so needs at least one crossing; five layers lie at or under a
    // millimetre.
    EXPECT_GE(nearThePlate, 5);
}

TEST(ComputeOpStream, OverARaftOnlyTheModelsFirstLayerIsRaised)
{
    ProjectSettings settings = projectSettings();
    settings.setBool("profile.raft_enabled", true);
    std::map<int, double> heights;
    // The loop keeps the temporary job alive because operations is a data member; before C++23 a
    // function returning a reference to it would leave the loop with a dead object.
    for (const Operation& op : run(settings, block(3)).operations) {
        if (op.timeDuration().extrudeMoveTime == 0)
            continue;
        EXPECT_EQ(op.kind == Kind::raft, op.layer < 5);
        EXPECT_EQ(op.zBump, op.layer == 5);
        heights[op.layer] = op.bbox.max.z;
    }
    // Five raft layers end at 0.125. The model's first layer adds 0.02 and a bump of another 0.02,
    // reaching 0.165; the next has no bump and so ends at the same 0.165, and the last at 0.185.
    const double expected[] = {0.03, 0.06, 0.085, 0.105, 0.125, 0.165, 0.165, 0.185};
    ASSERT_EQ(heights.size(), std::size(expected));
    for (const auto& [layer, z] : heights)
        EXPECT_NEAR(z, expected[layer], 1e-5) << layer;
}

TEST(ComputeOpStream, TwoExtrudersWithAnOozeWallEndUnretracted)
{
    ProjectSettings settings = projectSettings(2);
    settings.setBool("profile.oozewall_enabled", true);
    std::vector<Region> regions;
    for (int layer = 0; layer < 6; ++layer) {
        regions.push_back(region(layer, rectangle(-2, -1, -1, 0)));
        regions.push_back(region(layer, rectangle(1, -1, 2, 0)));
        // The second tower belongs to the other extruder, so the sign of x alone tells which tool
        // must lay a bead.
        regions.back().toolpaths[0].metadata.extruder = 1;
    }
    const Job job = run(settings, regions);
    EXPECT_GT(job.totals.time.oozeWallMoveTime, 0);
    EXPECT_THAT(netRetraction(job), testing::ElementsAre(testing::Pair(0, 0), testing::Pair(1, 0)));
    for (const Operation& op : job.operations) {
        for (const auto& [type, data] : op.commands) {
            if (type == Command::Type::extrudeMove) {
                ASSERT_EQ(data.tools[0], data.to.x > 0 ? 1u : 0u);
            }
        }
    }
}

TEST(ComputeOpStream, CancellingStopsAfterTheCurrentOperation)
{
    const std::size_t all = run(projectSettings(), block(20)).operations.size();
    // Cancelling after the very last operation is still reported as cancelled, although the job
    // has nothing left to do.
    for (std::size_t count : {std::size_t(1), all / 2, all}) {
        const Job job = run(projectSettings(), block(20), count);
        EXPECT_EQ(job.error.num(), -1);
        EXPECT_EQ(job.error.message(), "Cancelled.");
        EXPECT_EQ(job.operations.size(), count);
    }
}

TEST(ComputeOpStream, AnUnconnectedSourceIsAnEmptyJobAndExceptionsPassThrough)
{
    QZFlow::DynamicConsumer<Region> nothing;
    std::vector<Kind> kinds;
    const auto ignoreLayer = [](const ToolpathGroup&) {};
    EXPECT_FALSE(computeOpStream(
        projectSettings(), nothing, [&](const Operation& op, auto&) { kinds.push_back(op.kind); },
        ignoreLayer, [] { return false; }));
    EXPECT_THAT(kinds, testing::ElementsAre(Kind::printStart, Kind::layerStart, Kind::layerEnd,
                                            Kind::rapidDry, Kind::printEnd));

    // An empty callback throws when it is called, and the exception reaches the caller instead of
    // becoming an error value.
    EXPECT_THROW(computeOpStream(projectSettings(), nothing, {}, ignoreLayer, [] { return false; }),
                 std::bad_function_call);
    ProjectSettings broken = projectSettings();
    broken.setDoubleArray("printerType.build_volume.park_position", {});
    EXPECT_THROW(run(broken, block(20)), std::invalid_argument);
}
