/*
 * Checks the exact commands that each operation consists of: start and end of a print, tool
 * changes, beads, travels, fan and parking. Commands are turned into short text lines, so a whole
 * sequence can be compared at once and its order matters. The factory remembers where the tool is,
 * which tool is active and which tools are retracted; calls on the same factory therefore depend
 * on the calls before them. Tests that need a clean state make a new factory.
 */
#include "Toolpath/Operations/OperationFactory.h"

#include "Support/ToolpathFixtures.h"

#include <gmock/gmock.h>

#include <sstream>

using namespace zoTLP;
using fixtures::projectSettings;
using testing::ElementsAre;
using Factory = OperationFactory<CommandFactory>;
using Kind = Operation::Kind;
using Type = Command::Type;

namespace {

// The described form of a comment command with 32 dashes, as it appears round the start and the
// end of a print.
const std::string kRule = "22 ;" + std::string(32, '-');

// The type's number, the fields that matter to it, and the comment.
std::string describe(const Command& command)
{
    const Command::Data& data = command.data;
    std::ostringstream out;
    out << int(command.type);
    if (command.type == Type::move)
        out << ' ' << data.to << " F" << data.feedRate;
    if (command.type == Type::home)
        out << ' ' << data.homeX << data.homeY << data.homeZ << data.to;
    if (command.type == Type::extrude)
        out << " E" << data.extrusion << " F" << data.feedRate;
    if (command.type == Type::setFanSpeed)
        out << " S" << data.fanSpeed;
    // A command sets either the bed or the nozzle and leaves the other temperature at 0, so the
    // sum shows the one that is set.
    if (command.type == Type::setTempBed || command.type == Type::setTempNozzle)
        out << " S" << data.tempBed + data.tempNozzle << (data.wait ? " wait" : "");
    for (std::uint32_t tool : data.tools) {
        // Unused entries of the tool list hold a marker instead of a number and are left out.
        if (tool != ToolList::kNoTool)
            out << " T" << tool;
    }
    if (!data.comment.empty())
        out << " ;" << data.comment.view();
    return out.str();
}

std::vector<std::string> describe(const Operation& op)
{
    std::vector<std::string> lines;
    for (const Command& command : op.commands)
        lines.push_back(describe(command));
    return lines;
}

Toolpath bead(int layer, int extruder = 0, float z = 1)
{
    // A 3-4-5 triangle: the bead is 5 cm long, so its time is 5 divided by the feed rate.
    Toolpath path{{0, 0, z}, {3, 4, z}};
    path.metadata.layer = layer;
    path.metadata.extruder = extruder;
    path.setPathBeadWidth(0.04f);
    path.setPathBeadHeight(0.02f);
    return path;
}

float feedRateOf(const OperationFactorySettings& settings, const Toolpath& path)
{
    // Command 0 is the comment that names the bead, and command 1 its first move. The new factory
    // for each call keeps an earlier tool or position from adding commands in front.
    return Factory(settings).operationFromToolpath(path).commands.at(1).data.feedRate;
}

} // namespace

TEST(OperationFactory, AJobWithTwoNozzlesStartsChangesToolsAndEnds)
{
    ProjectSettings settings = projectSettings(2);
    settings.setStr("profile.start_gcode", "A\nB");
    settings.setStr("profile.end_gcode", "C");
    // The braces matter: with parentheses this line would declare a function, not an object.
    Factory factory{OperationFactorySettings(settings)};

    const Operation start = factory.printStart(0);
    // Z is homed first and the plate lowered by 1 cm before X and Y are homed; inf stands for an
    // axis that the move leaves alone. The bed is waited for before the nozzles are heated, and
    // both nozzles are told their temperature before the wait, so they heat up together.
    EXPECT_THAT(describe(start),
                ElementsAre(kRule, "22 ;Selected Profile: Test profile",
                            "22 ;Selected Printer: Generic, Test printer", kRule, "24",
                            "10 ;set units to millimeters", "13 ;use absolute spatial coordinates",
                            "14 ;use absolute extrusion coordinates", "17 001{0,0,0}",
                            "1 {inf,inf,1} F1 ;lower build plate before homing",
                            "17 110{-11,-11,0}", "7 S60 wait ;Set bed temp", "8 S205 T0 T1",
                            "8 S205 wait T0 T1", "1 {0,0,1} F15 ;go to origin",
                            "15 ;reset extrusion dist", "11 T0 ;set start tool",
                            "1 {0,0,1} F15 ;move to new tool ref frame", "22 ;custom start gcode",
                            "23 ;A\nB", kRule));
    // Homing, heating and the first moves are not counted as printing time.
    EXPECT_EQ(start.timeDuration().total(), 0);

    // Tool 0 is retracted before the change. Tool 1 has not been retracted yet, so it gets no
    // restart.
    EXPECT_THAT(describe(factory.operationFromToolpath(bead(1, 1))),
                ElementsAre("5 E-1 F2 T0 ;long slow retract", "6 ;set tool change speed", "11 T1",
                            "1 {0,0,1} F15 ;move to new tool ref frame", "22 ;bead-default",
                            "3 T1"));
    // Going back, tool 1 is retracted and tool 0 gets back the 1 cm it lost in the first change.
    // The move after the change goes to where the last bead ended, (3, 4, 1).
    EXPECT_THAT(describe(factory.operationFromToolpath(bead(1, 0))),
                ElementsAre("5 E-1 F2 T1 ;long slow retract", "6 ;set tool change speed", "11 T0",
                            "1 {3,4,1} F15 ;move to new tool ref frame",
                            "5 E1 F2 T0 ;long slow restart", "22 ;bead-default", "3 T0"));
    // Tool 0 is already engaged, so asking for a restart adds nothing; a second one would push out
    // extra filament.
    EXPECT_TRUE(factory.retractRestartCurrentExtruder(false).commands.empty());

    // Tool 1 was left retracted by the last change. It is selected and restarted before the
    // heaters go off, so both tools end with a net retraction of 0.
    EXPECT_THAT(describe(factory.printEnd(2)),
                ElementsAre("11 T1 ;change tools", "5 E1 F2 T1 ;long slow restart", kRule,
                            "9 S0 ;turn off the fan", "8 S0 T0 T1", "12 ;disable the motors",
                            "7 S0 ;Turn off bed heater", "22 ;custom end gcode\n", "23 ;C", "25",
                            kRule));
}

TEST(OperationFactory, ASharedNozzleOrAPrimeLineChangesToolsWithoutRetracting)
{
    OperationFactorySettings settings(projectSettings(2));
    Toolpath prime = bead(0, 1);
    // A prime line changes the tool without retracting the old one or restarting the new one, but
    // keeps the change speed and the move to the new frame.
    prime.metadata.linetype = ToolpathLinetype::Prime;
    EXPECT_THAT(describe(Factory(settings).operationFromToolpath(prime)),
                ElementsAre("6 ;set tool change speed", "11 T1",
                            "1 {0,0,0} F15 ;move to new tool ref frame", "22 ;bead-prime", "3 T1"));

    // With a single nozzle for all materials, a tool change is the bare command, and at the end
    // only tool 0 has a heater to turn off.
    settings.profile.mult_materials_single_filament = true;
    // Without a heated bed, the end of the print has no command for turning it off.
    settings.printerType.bed_temp_max = 0;
    Factory factory(settings);
    EXPECT_THAT(describe(factory.operationFromToolpath(bead(1, 1))),
                ElementsAre("11 T1", "22 ;bead-default", "3 T1"));
    EXPECT_THAT(describe(factory.printEnd(2)),
                ElementsAre(kRule, "9 S0 ;turn off the fan", "8 S0 T0", "12 ;disable the motors",
                            "25", kRule));
}

TEST(OperationFactory, TheFanStartsAfterTheUncooledLayers)
{
    OperationFactorySettings settings;
    settings.profile.disable_fan_first_layers = 3;
    // Each call uses a new factory, so the fan command depends on the layer number and not on
    // earlier layers. With 3 uncooled layers, 0 turns the fan off, 3 turns it on, and 4 has no
    // need to repeat it.
    EXPECT_THAT(describe(Factory(settings).layerStart(0)),
                ElementsAre("22 ;Layer 0", "9 S0 ;turn off fan"));
    EXPECT_THAT(describe(Factory(settings).layerStart(3)),
                ElementsAre("22 ;Layer 3", "9 S255 ;turn on fan"));
    EXPECT_THAT(describe(Factory(settings).layerStart(4)), ElementsAre("22 ;Layer 4"));
    // Without uncooled layers the fan starts at layer 0 itself.
    settings.profile.disable_fan_first_layers = 0;
    EXPECT_EQ(Factory(settings).layerStart(0).commands.at(1).data.fanSpeed, 255u);
}

TEST(OperationFactory, EachKindOfBeadHasItsSpeedAndName)
{
    // Each row adds to the metadata of the rows before it, and takes precedence over them.
    const struct {
        // A plain function pointer is enough, because the lambdas below capture nothing.
        void (*mark)(ToolpathMetadata&);
        Kind kind;
        float feedRate;
        const char* name;
    } rows[] = {
        {[](auto& m) { m.perimeterIndex = 1; }, Kind::bead, 6, "bead-default"},
        {[](auto& m) { m.fillType = FillType::Sparse; }, Kind::infill, 6, "bead-sparse_infill"},
        {[](auto& m) { m.fillType = FillType::Solid; }, Kind::infill, 4, "bead-solid_infill"},
        {[](auto& m) { m.perimeterIndex = 0; }, Kind::perimeterOuter, 3, "bead-perimeter_outer"},
        {[](auto& m) { m.perimeterIndex = -1; }, Kind::perimeterInner, 5, "bead-perimeter_inner"},
        {[](auto& m) { m.linetype = ToolpathLinetype::RaftBase; }, Kind::raft, 5, "bead-raft"},
        {[](auto& m) { m.linetype = ToolpathLinetype::SkirtBrim; }, Kind::skirtBrim, 5,
         "bead-skirt/brim"},
        {[](auto& m) { m.support = true; }, Kind::support, 4.5f, "bead-support"},
        {[](auto& m) { m.regionType = RegionType::Bridge; }, Kind::bridge, 2.5f, "bead-bridge"},
        {[](auto& m) { m.linetype = ToolpathLinetype::OozeWall; }, Kind::bead, 3, "bead-ooze_wall"},
        {[](auto& m) { m.linetype = ToolpathLinetype::Prime; }, Kind::prime, 3, "bead-prime"},
    };
    Factory factory{OperationFactorySettings(projectSettings())};
    // Layer 9 is far above the first layer, whose slower speed would hide the speeds of the rows.
    Toolpath path = bead(9);
    for (const auto& [mark, kind, feedRate, name] : rows) {
        SCOPED_TRACE(name);
        // The path is not reset between rows. An outer perimeter, for instance, still carries the
        // solid fill from the row before, and its own speed of 3 must win. Moving a row therefore
        // changes what the later ones test.
        mark(path.metadata);
        const Operation op = factory.operationFromToolpath(path);
        EXPECT_EQ(op.kind, kind);
        EXPECT_EQ(op.layer, 9);
        EXPECT_EQ(op.commands.at(0).data.comment.view(), name);
        // Infill and raft beads have one command more than the comment and the single move of the
        // others.
        EXPECT_EQ(op.commands.size(), kind == Kind::infill || kind == Kind::raft ? 3u : 2u);
        const FabricationTime time = op.timeDuration();
        // The time of an ooze wall is kept in a field of its own, so the check has to look there
        // for that row. A bridge at 2.5 cm/s, for example, takes 5 / 2.5 = 2 seconds.
        EXPECT_FLOAT_EQ(path.isOozeWall() ? time.oozeWallMoveTime : time.extrudeMoveTime,
                        5 / feedRate);
    }
}

TEST(OperationFactory, WideBeadsRaftsAndTheFirstLayerRunSlower)
{
    ProjectSettings project = projectSettings();
    Toolpath wide = bead(1);
    wide.setPathBeadWidth(0.06f);
    // A bead half as wide again is slowed so that the volume per second stays the same: 6 * 0.04 /
    // 0.06 = 4.
    EXPECT_FLOAT_EQ(feedRateOf(OperationFactorySettings(project), wide), 4);
    EXPECT_FLOAT_EQ(feedRateOf(OperationFactorySettings(project), bead(0)), 3);

    project.setBool("profile.raft_enabled", true);
    const OperationFactorySettings onRaft(project);
    // Layers 0 to 4 are raft, with the lowest the slowest. Layer 5 is the first of the model and
    // runs at the 3 of a first layer, and layer 6 is back at full speed.
    const std::pair<int, float> cases[] = {{0, 1.5f}, {1, 3.5f}, {4, 3.5f}, {5, 3}, {6, 6}};
    for (const auto& [layer, expected] : cases) {
        Toolpath path = bead(layer);
        EXPECT_FLOAT_EQ(feedRateOf(onRaft, path), expected) << layer;
        path.metadata.linetype = ToolpathLinetype::Prime;
        // A prime line keeps its own speed, whatever the layer.
        EXPECT_FLOAT_EQ(feedRateOf(onRaft, path), 3) << layer;
    }
}

TEST(OperationFactory, TheFilamentFedHasTheVolumeOfTheBead)
{
    // The segments are 10, 0 and 2 long. The repeated point gives no move, which leaves the
    // comment and two moves.
    const Toolpath path = bead(1).withPoints({{-9, 0, 1}, {1, 0, 1}, {1, 0, 1}, {1, 2, 1}});
    OperationFactorySettings settings;
    // Both values mean the same filament: 1.75 is read as millimetres and 0.175 as centimetres, so
    // the length fed must agree with a radius of 0.0875 in both rounds.
    for (float diameter : {0.175f, 1.75f}) {
        settings.filament_diameter = diameter;
        const Operation op = Factory(settings).operationFromToolpath(path);
        EXPECT_EQ(op.commands.size(), 3u);
        EXPECT_NEAR(op.filamentLengthConsumed() * M_PI * 0.0875 * 0.0875, 12 * 0.04 * 0.02, 1e-8);
        // The box holds the ends of the moves but not the start of the path, so x -9 is outside
        // it.
        EXPECT_EQ(op.bbox, hyLinear::Range3d({1, 0, 1}, {1, 2, 1}));
    }
    // Without a diameter no length can be worked out, so only the comment is left. An empty path
    // is an error instead.
    settings.filament_diameter = 0;
    EXPECT_EQ(Factory(settings).operationFromToolpath(path).commands.size(), 1u);
    EXPECT_THROW(Factory(settings).operationFromToolpath(Toolpath()), std::out_of_range);
}

TEST(OperationFactory, ATravelCrossesAtTheGreaterHeight)
{
    Factory factory{OperationFactorySettings(projectSettings())};
    Toolpath path{{0, 0, 2}, {1, 1, 4}, {2, 2, 3}};
    path.metadata.linetype = ToolpathLinetype::RapidDry;
    const Operation dry = factory.operationFromToolpath(path);
    // Each step is made at the greater height of its two ends: first up to 4 on the spot, across
    // at 4, and down to 3 only over the last point.
    EXPECT_THAT(describe(dry),
                ElementsAre("22 ;rapid-dry", "5 E-0.1 F4 T0 ;retract filament",
                            "1 {0,0,4} F15 ;rapid", "1 {1,1,4} F15 ;rapid", "1 {2,2,4} F15 ;rapid",
                            "1 {2,2,3} F15 ;rapid", "5 E0.1 F4 T0 ;engage filament"));
    EXPECT_EQ(dry.filamentLengthConsumed(), 0);
    // Retracting and restarting take 0.1 / 4 seconds each, 0.05 together. The moves go up 2, twice
    // across by the root of 2, and down 1, all at 15 cm/s.
    EXPECT_NEAR(dry.timeDuration().otherTime, 0.05 + (3 + 2 * M_SQRT2) / 15, 1e-6);

    // A leaky travel does not retract, and when diagonal moves are allowed it goes straight from
    // point to point without levelling.
    path.metadata.linetype = ToolpathLinetype::RapidLeaky;
    path.metadata.allowDiagonalMove = true;
    EXPECT_THAT(describe(factory.operationFromToolpath(path)),
                ElementsAre("22 ;rapid-leaky", "1 {1,1,4} F15 ;rapid", "1 {2,2,3} F15 ;rapid"));

    path.removePointLast();
    // A tip wipe is a single slower move: the name comment and the retraction of a travel are
    // missing, and the kind of wipe decides the speed.
    path.metadata.tipWipe = TipWipe::Forward;
    EXPECT_THAT(describe(factory.operationFromToolpath(path)),
                ElementsAre("1 {1,1,4} F4 ;move - forward tip wipe"));
    path.metadata.tipWipe = TipWipe::Perimeter;
    EXPECT_THAT(describe(factory.operationFromToolpath(path)),
                ElementsAre("1 {1,1,4} F5 ;move - perimeter tip wipe"));
}

// The start leaves the tool over the origin, and its first travel stays that high until it is over
// the first point of the job.
TEST(OperationFactory, TheFirstTravelCrossesTheBedHighAndComesDownOverItsEnd)
{
    Factory factory{OperationFactorySettings(projectSettings())};
    // Needed for its effect on the factory: it leaves the tool at height 1, where the first travel
    // has to stay.
    factory.printStart(0);
    Toolpath travel{{0, 0, 0.02f}, {5, 4, 0.02f}};
    travel.metadata.linetype = ToolpathLinetype::RapidLeaky;
    EXPECT_THAT(describe(factory.operationFromToolpath(travel)),
                ElementsAre("22 ;rapid-leaky", "1 {5,4,1} F15 ;rapid", "1 {5,4,0.02} F15 ;rapid"));
    // The tool has come down by now and this step is exactly 1 cm, so it stays at 0.02.
    travel = {{5, 4, 0.02f}, {6, 4, 0.02f}};
    travel.metadata.linetype = ToolpathLinetype::RapidLeaky;
    EXPECT_THAT(describe(factory.operationFromToolpath(travel)),
                ElementsAre("22 ;rapid-leaky", "1 {6,4,0.02} F15 ;rapid"));
}

// A travel longer than a centimetre would drag the nozzle over the first layers' beads: under a
// millimetre over the plate it rises on the spot, crosses a millimetre up and comes down over its
// end. A layer change rises from the layer below, where the tool is.
TEST(OperationFactory, ALongTravelNearThePlateCrossesAMillimetreOverIt)
{
    struct Case {
        const char* name;
        // Height of the bed offset and of the tool before the travel. The heights in the paths and
        // moves already include the plate.
        float plate, toolZ;
        Toolpath travel;
        std::vector<std::string> moves;
    };
    // The length that counts is the sum of the steps, so 0.6 + 0.6 is long although neither step
    // is, while exactly 1 is not. The crossing height is measured from the plate: with a plate at
    // 0.5 it is 0.6. A tool that already stands at that height gets no extra rise.
    const Case cases[] = {
        {"first layer",
         0,
         0.02f,
         {{0, 0, 0.02f}, {3, 0, 0.02f}},
         {"1 {0,0,0.1} F15 ;rapid", "1 {3,0,0.1} F15 ;rapid", "1 {3,0,0.02} F15 ;rapid"}},
        {"each step short",
         0,
         0.02f,
         {{0, 0, 0.02f}, {0.6f, 0, 0.02f}, {0.6f, 0.6f, 0.02f}},
         {"1 {0,0,0.1} F15 ;rapid", "1 {0.6,0,0.1} F15 ;rapid", "1 {0.6,0.6,0.1} F15 ;rapid",
          "1 {0.6,0.6,0.02} F15 ;rapid"}},
        {"plate raised",
         0.5f,
         0.52f,
         {{0, 0, 0.52f}, {3, 0, 0.52f}},
         {"1 {0,0,0.6} F15 ;rapid", "1 {3,0,0.6} F15 ;rapid", "1 {3,0,0.52} F15 ;rapid"}},
        {"onto the layer at 1 mm",
         0,
         0.08f,
         {{0, 0, 0.1f}, {3, 0, 0.1f}},
         {"1 {0,0,0.1} F15 ;rapid", "1 {3,0,0.1} F15 ;rapid"}},
        {"on the layer at 1 mm", 0, 0.1f, {{0, 0, 0.1f}, {3, 0, 0.1f}}, {"1 {3,0,0.1} F15 ;rapid"}},
        {"a centimetre", 0, 0.02f, {{0, 0, 0.02f}, {1, 0, 0.02f}}, {"1 {1,0,0.02} F15 ;rapid"}},
    };
    for (const Case& c : cases) {
        ProjectSettings settings = projectSettings();
        settings.setDoubleArray("printerType.build_volume.bed_offset", {0, 0, c.plate});
        Factory factory{OperationFactorySettings(settings)};
        Toolpath tool = bead(0, 0, c.toolZ);
        // Reversed so that the bead ends at the origin, which puts the tool over the start of the
        // travel at the height of the layer below or the same layer.
        tool.reverse();
        factory.operationFromToolpath(tool);

        Toolpath travel = c.travel;
        travel.metadata.linetype = ToolpathLinetype::RapidDry;
        std::vector<std::string> expected = c.moves;
        expected.insert(expected.begin(), {"22 ;rapid-dry", "5 E-0.1 F4 T0 ;retract filament"});
        expected.push_back("5 E0.1 F4 T0 ;engage filament");
        EXPECT_THAT(describe(factory.operationFromToolpath(travel)),
                    testing::ElementsAreArray(expected))
            << c.name;
    }
}

TEST(OperationFactory, TheHeadParksAboveThePartButWithinTheMachine)
{
    // The head goes 1 cm above the part but to no less than 5 and no more than 25: 3 gives 5, 6
    // gives 7, and 24.5 is held at 25 instead of 25.5.
    const std::pair<float, float> cases[] = {{3, 5}, {6, 7}, {24.5f, 25}};
    for (const auto& [partHeight, parkHeight] : cases) {
        Factory factory{OperationFactorySettings(projectSettings())};
        factory.operationFromToolpath(bead(1, 0, partHeight));
        const Operation park = factory.moveToPark();
        ASSERT_EQ(park.commands.size(), 5u);
        EXPECT_EQ(describe(park.commands[0]), "22 ;move to park position");
        // The head first rises on the spot, over the end of the bead, and only then goes sideways
        // to the park position, so it does not cross the part at printing height.
        EXPECT_EQ(park.commands[2].data.to, ToolpathPoint(3, 4, parkHeight));
        EXPECT_EQ(park.commands[3].data.to, ToolpathPoint(-11, 11, parkHeight));
    }
}

TEST(OperationFactory, IncompleteSettingsAreRefusedByName)
{
    const auto expectRefusal = [](const ProjectSettings& settings, const std::string& key) {
        // The braces are needed: with parentheses this would declare a new variable called
        // settings instead of converting the one passed in.
        EXPECT_THAT([&] { OperationFactorySettings{settings}; },
                    testing::ThrowsMessage<std::invalid_argument>(testing::HasSubstr(key)));
    };
    for (const std::string name : {"park_position", "bed_size", "bed_offset", "home_position"}) {
        ProjectSettings settings = projectSettings();
        // Two numbers where three are expected, and the message has to contain the key, so that
        // the user can find the faulty setting.
        settings.setDoubleArray("printerType.build_volume." + name, {1, 2});
        expectRefusal(settings, name);
    }
    ProjectSettings noExtruder = projectSettings(0);
    // A nozzle shared by all materials does not make up for having no extruder at all.
    noExtruder.setBool("profile.mult_materials_single_filament", true);
    expectRefusal(noExtruder, "num_extruders");

    EXPECT_THROW(CommandFactory::home({1, 2}, false, false, true, {}), std::out_of_range);
}
