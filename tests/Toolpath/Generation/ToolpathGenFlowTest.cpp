/*
 * Runs the whole generation from model regions to finished layers and checks what only shows when
 * the stages work together: heights, raft and model stacked, bridges, ooze walls, clamping to the
 * bed, and a result that does not depend on the number of threads. Nearly every test goes through
 * generate, which feeds all regions in and then reads the flow until it is empty. The last tests
 * start child processes, because thread count and logging are fixed by environment variables once
 * per process.
 */
#include "Toolpath/Generation/ToolpathGenFlow.h"

#include "Support/FlowFixtures.h"
#include "Toolpath/Flows/WorkAhead.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <sstream>
#include <thread>

using namespace fixtures;
using namespace zoTLP;

namespace {

// The callback hears of each finished layer while the flow is read. The default does nothing;
// passing nullptr instead gives an empty function that throws when called.
std::vector<ToolpathGroup> generate(
    const ProjectSettings& settings, std::vector<Region> regions,
    ToolpathGenFlow::Callback callback = [](const auto&) {})
{
    ToolpathGenFlow flow(std::move(callback), settings);
    flow.input().consume(regions);
    return readAll(flow);
}

// Two pillars, the second printed by the given extruder, and from layer `height` on a slab over
// both.
std::vector<Region> table(int height, int slabLayers, int secondExtruder = 0)
{
    // Regions are added in rising layer order, and each pillar layer holds two of them, left
    // before right. The pillars end at x = -1 and 1, so the slab spans a gap of 2.
    std::vector<Region> regions;
    for (int layer = 0; layer < height; ++layer) {
        regions.push_back(region(layer, rectangle(-2, 0, -1, 1)));
        regions.push_back(with(region(layer, rectangle(1, 0, 2, 1)), &ToolpathMetadata::extruder,
                               secondExtruder));
    }
    for (int layer = height; layer < height + slabLayers; ++layer)
        regions.push_back(region(layer, rectangle(-2, 0, 2, 1)));
    return regions;
}

TEST(ToolpathGenFlow, ASolidCubeIsFilledByContinuousLayers)
{
    ProjectSettings settings = projectSettings();
    settings.setInt("profile.sparse_infill_density", 100);
    settings.setInt("profile.skirt_loops", 0);
    settings.setDbl("profile.layer_height_first", 0.03);

    std::vector<int> announced;
    const auto layers =
        generate(settings, prism(20, rectangle(-1, -1, 1, 1)),
                 [&, reader = std::this_thread::get_id()](const ToolpathGroup& layer) {
                     EXPECT_EQ(std::this_thread::get_id(), reader);
                     announced.push_back(layer.layer);
                 });

    ASSERT_EQ(layers.size(), 20u);
    EXPECT_EQ(announced, layersOf(layers));
    for (const ToolpathGroup& layer : layers) {
        const double height = layer.layer == 0 ? 0.03 : 0.02;
        // getZ gives the top of the layer: the first is 0.03 high and each later one adds 0.02, so
        // layer 1 ends at 0.05.
        EXPECT_NEAR(layer.getZ(0), 0.03 + 0.02 * layer.layer, 1e-5);
        // Toolpath::size serves as the filter here and drops toolpaths without points. The cube's
        // cross-section is 2 x 2, hence 4 times the height.
        EXPECT_NEAR(beads(layer, &Toolpath::size).calculateVolume(), 4 * height, 0.05 * 4 * height);
        // Four layers at the bottom and four at the top are solid. Those between are filled by
        // sparse lines, which at density 100 give the same volume.
        EXPECT_EQ(beads(layer, &Toolpath::isFillSolid).empty(),
                  layer.layer >= 4 && layer.layer < 16);
        EXPECT_NO_THROW(ToolpathGroup(layer).concatenate());
    }
}

TEST(ToolpathGenFlow, ASlabIsBridgedFromPillarToPillar)
{
    ProjectSettings settings = projectSettings();
    const auto layers = generate(settings, table(3, 2));
    // Only layer 3, the first of the slab, hangs over the gap; layer 4 already rests on it.
    for (const ToolpathGroup& layer : layers)
        EXPECT_EQ(beads(layer, &Toolpath::isBridge).empty(), layer.layer != 3);

    const ToolpathGroup bridge = beads(layers.at(3), &Toolpath::isBridge);
    // The bridge must reach more than 0.1 past the pillars' edges at -1 and 1, so that its lines
    // are anchored on them.
    EXPECT_LT(boxOf(bridge).min.x, -1.1);
    EXPECT_GT(boxOf(bridge).max.x, 1.1);
    // Whatever fill is no bridge stays over the pillars and keeps out of the gap.
    for (const Toolpath& fill : beads(layers[3], &Toolpath::isFill))
        EXPECT_TRUE(fill.isBridge() || fill.findXmin() > 1 || fill.findXmax() < -1);

    settings.setBool("profile.bridging_enabled", false);
    const auto plain = generate(settings, table(3, 2));
    // Without bridging the layers themselves must all still come out.
    EXPECT_EQ(plain.size(), 5u);
    EXPECT_TRUE(beads(ToolpathGroup(plain), &Toolpath::isBridge).empty());
}

TEST(ToolpathGenFlow, TheModelStandsOnTheRaftAndOnlyItsFirstLayerIsBumped)
{
    ProjectSettings settings = projectSettings();
    settings.setBool("profile.raft_enabled", true);
    settings.setBool("profile.prime_enabled", true);
    const auto layers = generate(settings, prism(2, rectangle(0, 0, 1, 1)));

    // Two base layers, one interface and two surface layers, then the model.
    using Type = ToolpathLinetype;
    const std::set<Type> raftTypes[] = {{Type::RaftBase},
                                        {Type::RaftBase},
                                        {Type::RaftInterface},
                                        {Type::RaftSurface},
                                        {Type::RaftSurface},
                                        {},
                                        {}};
    // Base layers are 0.03 high, the interface 0.025, the surface and the model 0.02. The model's
    // own layer 0 thus becomes layer 5 and ends at 0.145.
    const double tops[] = {0.03, 0.06, 0.085, 0.105, 0.125, 0.145, 0.165};
    ASSERT_EQ(layers.size(), std::size(tops));
    for (const ToolpathGroup& layer : layers) {
        EXPECT_NEAR(layer.getZ(0), tops[layer.layer], 1e-6);
        std::set<Type> types;
        for (const Toolpath& raft : beads(layer, &Toolpath::isRaft))
            types.insert(raft.metadata.linetype);
        EXPECT_EQ(types, raftTypes[layer.layer]) << "layer " << layer.layer;
        EXPECT_EQ(beads(layer, &Toolpath::isPrime).empty(), layer.layer > 0);
        for (const Toolpath& toolpath : layer)
            EXPECT_EQ(toolpath.isZBump(), layer.layer == 5);
    }
}

TEST(ToolpathGenFlow, TwoExtrudersEachWipeOnAWallOnAllLayersButTheLast)
{
    ProjectSettings settings = projectSettings(2);
    settings.setBool("profile.oozewall_enabled", true);
    const auto layers = generate(settings, table(4, 0, 1));

    ASSERT_EQ(layers.size(), 4u);
    for (const ToolpathGroup& layer : layers) {
        // Each extruder has its own wall, so there are two on layers 0 to 2 and none on layer 3,
        // the last.
        EXPECT_EQ(beads(layer, &Toolpath::isOozeWall).size(), layer.layer < 3 ? 2u : 0u);
        // The comparison yields 0 or 1, the extruder of the left or the right pillar.
        for (const Toolpath& perimeter : beads(layer, &Toolpath::isPerimeter))
            EXPECT_EQ(perimeter.metadata.extruder, perimeter.findXmin() > 0);
    }
    EXPECT_NEAR(boxOf(beads(layers[0], &Toolpath::isOozeWall)).max.x, 2 + 0.3 + 2 * 0.1, 1e-3);
}

TEST(ToolpathGenFlow, EmptyLayersKeepTheirHeightAndPointsStayOnTheBed)
{
    const auto layers = generate(
        projectSettings(), {region(1, rectangle(0, 0, 1, 1)), region(4, rectangle(10, 0, 12, 1))});
    // Layers run without a gap from 0 to the highest one given, so the empty ones keep their place
    // and layer 4 still ends at 5 * 0.02 = 0.1.
    ASSERT_EQ(layers.size(), 5u);
    EXPECT_TRUE(layers[0].empty() && layers[2].empty() && layers[3].empty());
    EXPECT_NEAR(layers[4].getZ(0), 0.1, 1e-6);
    // The second region reaches to 12, but the bed ends at 11 and points beyond are pulled back
    // onto it.
    EXPECT_EQ(boxOf(layers[4]).max.x, 11);

    EXPECT_TRUE(generate(projectSettings(), {}).empty());
}

TEST(ToolpathGenFlow, CanBeAbandonedWithWorkUnderWay)
{
    const auto tower = prism(300, circle(0, 0, 1));
    // The empty callback throws at the first layer it is given. The exception leaves generate and
    // destroys the flow while most of the 300 layers are still to be made, which must neither hang
    // nor crash.
    EXPECT_THROW(generate(projectSettings(), tower, nullptr), std::bad_function_call);
}

// The table, and beside it walls of one bead, of one and a half and of a ring with a thin middle,
// each its own outline: the shells and the thin walls of many layers and outlines at once.
std::vector<Region> tableAndThinWalls()
{
    std::vector<Region> regions = table(40, 10);
    for (int layer = 0; layer < 50; ++layer) {
        for (const auto& [x, thickness] : {std::pair(3.0f, 0.04f), {3.5f, 0.06f}, {4.0f, 0.15f}})
            regions.push_back(region(layer, rectangle(x, 0, x + thickness, 1)));
    }
    // The walls were appended after the whole table; sorting brings each next to the table's
    // regions of its layer. A stable sort keeps the order within a layer, so the input is
    // identical each time.
    std::stable_sort(regions.begin(), regions.end(),
                     [](const Region& a, const Region& b) { return a.layer < b.layer; });
    return regions;
}

std::string digestOfAJob()
{
    // Hexadecimal floats write each coordinate exactly, so a difference in the last bit changes
    // the text. The hash turns it into digits alone, which can go into a regular expression as
    // they are.
    std::ostringstream text;
    for (const ToolpathGroup& layer : generate(projectSettings(), tableAndThinWalls())) {
        for (const Toolpath& toolpath : layer) {
            text << int(toolpath.metadata.linetype);
            for (const ToolpathPoint& point : toolpath.points)
                text << std::hexfloat << point.x << point.y << point.z;
        }
    }
    return std::to_string(std::hash<std::string>()(text.str()));
}

// The switches are read once in a process, so these tests start new ones.
class ToolpathGenProcess : public testing::Test {
    // In this style the child starts the test program afresh instead of forking, so it reads the
    // switches anew.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }

    void TearDown() override
    {
        // Variables left set would reach the tests that follow, and their children.
        for (const char* name : {"TP_NUM_THREADS", "TPD_LOG_LEVEL", "TPD_LOG_MODULES"})
            unsetenv(name);
    }
};

TEST_F(ToolpathGenProcess, TheJobIsTheSameForAnyNumberOfThreads)
{
    // Each child makes the job again under its own count.
    const std::string digest = digestOfAJob();
    // The number is read up to the first character that does not belong to it, so " 3x" counts as
    // 3. Zero, negative values and plain text fall back to one thread.
    for (const auto& [text, count] :
         {std::pair("1", "1"), {" 3x", "3"}, {"0", "1"}, {"-2", "1"}, {"no", "1"}}) {
        // It has to be set before the child starts, which inherits the environment.
        setenv("TP_NUM_THREADS", text, 1);
        // EXPECT_EXIT matches only what the child writes to stderr, so thread count and digest go
        // there.
        EXPECT_EXIT((std::cerr << numThreads() << " threads " << digestOfAJob(), std::_Exit(0)),
                    testing::ExitedWithCode(0), std::string(count) + " threads " + digest);
    }
}

TEST_F(ToolpathGenProcess, EveryStageLogsItsLayers)
{
    setenv("TPD_LOG_LEVEL", "4", 1);
    setenv("TPD_LOG_MODULES", "TPFLOW", 1);
    const auto logAJob = [] {
        // The log goes to stdout, but only stderr is matched. Nothing needs to be put back, as the
        // process ends here.
        std::cout.rdbuf(std::cerr.rdbuf());
        generate(projectSettings(), prism(2, rectangle(0, 0, 1, 1)));
        std::_Exit(0);
    };
    // The stages must appear in this order, with other lines allowed wherever the pattern has
    // ".*". A closed rectangle has 5 points, its first repeated at the end, so 10 region points
    // are two rings. Bridges begin at layer 1, since layer 0 lies on the bed.
    EXPECT_EXIT(logAJob(), testing::ExitedWithCode(0),
                "TPFLOW: Outline: layer=0 input=1 output=1\n.*"
                "TPFLOW: CreateSkirtBrim: layer=0 skirtBrim=1\n.*"
                "TPFLOW: IdentifyBridges: layer=1 bridgeTps=0 brideRegions=0\n.*"
                "TPFLOW: MarkRegions: layer=0 allRegions=1\n.*"
                "TPFLOW: CollateRegions: layer=0 isSparse=0 region=1\n"
                "TPFLOW: GenerateFills: layer=0 sparse=0 fill=[0-9]+\n.*"
                "TPFLOW: OffsetRegions: layer=0 inputPts=5 regionPts=10 innerRegionPts=5\n.*"
                "TPFLOW: MergeRegionsIntoLayer: layer=0 merged=2\n.*"
                "TPFLOW: MergeToolpathGroupsIntoLayer: layer=1 merged=[0-9]+\n");
}

} // namespace
