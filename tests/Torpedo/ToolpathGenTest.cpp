/*
 * Builds jobs from a printer, a profile and a material document and checks the settings, refusals,
 * preview layers and estimates that result. The fixture starts from a shipped setup that a test
 * edits before it calls makeJob, which converts the documents as they stand at that moment. The
 * schema is looked up under a runtime directory held by a process-wide singleton, so tests that
 * replace it share that state until the fixture resets it. The last test drives the same
 * constructors from Lua.
 */
#include "Keel/OS/AppMain.h"
#include "Scriptwire/Scriptwire.h"
#include "Support/ShippedSetups.h"
#include "Support/TemporaryDirectory.h"
#include "Torpedo/Exposure.h"
#include "Trellis/PropertyList/JSON.h"

#include <gmock/gmock.h>
#include <lauxlib.h>
#include <lualib.h>

using hyUtil::JSON;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

namespace {

struct ToolpathGenTest : testing::Test {
    // This body runs before the members are destroyed, so the singleton stops naming the temporary
    // directory while that still exists, and later tests do not inherit it.
    ~ToolpathGenTest() override { hyOS::AppMain::getInstance().setRuntimeDirectory({}); }

    void useSchema(const std::string& text)
    {
        // The file is written before the directory is announced, so a lookup there finds it in
        // place.
        installation.write("Resources/ToolpathSchema.json", text);
        hyOS::AppMain::getInstance().setRuntimeDirectory(installation.path());
    }

    hy::Reference<zoTPD::ToolpathGen> makeJob() const
    {
        const auto document = [](const JSON& json) { return zoPLST::convertFromJSON(json.dump()); };
        return hy::make<zoTPD::ToolpathGen>(nullptr, document(setup.printerType),
                                            document(setup.profile), document(setup.material));
    }

    void changePrinter(const char* section, const char* key, JSON value)
    {
        // Works on a copy of the section and stores it back whole, which keeps the section's other
        // keys.
        setup.printerType.set(section, JSON(setup.printerType[section]).set(key, std::move(value)));
    }

    zoDMD::PrintSetup setup = setups::shipped("fdm");
    TemporaryDirectory installation;
};

} // namespace

TEST_F(ToolpathGenTest, TheSchemaDecidesWhatTheProfileContributes)
{
    // Type names are matched by case: "int" is reported and its entry b skipped, while the job is
    // still made.
    useSchema(R"([{"name": "a", "type": "INT", "int_default": 1},
                  {"name": "b", "type": "int", "int_default": 1},
                  {"name": "c", "type": "CHOICE", "choice_default": "Lines"},
                  {"name": "temp_bed", "type": "DOUBLE", "double_default": 70}])");
    // The value -2.7 loses its fraction towards zero and becomes -2. The entries c and temp_bed
    // are absent here and take their schema defaults, and "unlisted" is dropped because the schema
    // does not name it.
    setup.profile = JSON::Object{{"id", "p"}, {"name", "P"}, {"a", -2.7}, {"unlisted", 1}};
    // The message is printed while the job is constructed, so capturing has to start before
    // makeJob.
    testing::internal::CaptureStdout();
    const auto job = makeJob();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Could not process ToolpathSchema type: int\n");

    const zoTLP::ProjectSettings& settings = job->getProjectSettings();
    EXPECT_EQ(settings.getInt("profile.a"), -2);
    EXPECT_EQ(settings.getStr("profile.c"), "Lines");
    // Present although neither the schema nor the profile mentions it. The value has passed
    // through a float, so an exact comparison needs the widened 0.04f and not 0.04.
    EXPECT_EQ(settings.getDbl("profile.extrusion_width"), double(0.04f));
    EXPECT_EQ(settings.getDbl("profile.temp_bed"), 70);
    EXPECT_THAT(settings.asStrings(), testing::Not(testing::Contains(HasSubstr("unlisted"))));
}

TEST_F(ToolpathGenTest, ThePrinterCanOverruleTheOffsetAndTheBedTemperature)
{
    const char* kOffset = "printerType.build_volume.bed_offset";
    // Of four entries the first three are kept.
    changePrinter("build_volume", "bed_offset", JSON::Array{1, 2, 3, 4});
    EXPECT_THAT(makeJob()->getProjectSettings().getDoubleArray(kOffset), ElementsAre(1, 2, 3));

    // With this id the offset comes out as zeros, although the document still says 1, 2, 3, 4.
    setup.printerType.set("id", "6B1D9A72-E5C3-4B08-9F17-C27D40E8B317");
    // A maximum of 0.5 turns the profile's bed temperature into 0 and leaves the material's own 60
    // alone.
    changePrinter("printer_capabilities", "bed_temp_max", 0.5);
    const auto job = makeJob();
    EXPECT_THAT(job->getProjectSettings().getDoubleArray(kOffset), ElementsAre(0, 0, 0));
    EXPECT_EQ(job->getProjectSettings().getDbl("profile.temp_bed"), 0);
    EXPECT_EQ(job->getProjectSettings().getDbl("material.temp_bed"), 60);
}

TEST_F(ToolpathGenTest, AnUnusableDocumentIsRefusedByName)
{
    // Each case pairs a change to the documents or the schema with text that the exception must
    // contain, so a refusal for some other reason fails the test. The value 1e30 is a number but
    // fits no int, and 1 is not accepted as a boolean.
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[&] { setup.material = nullptr; }, "material is not"},
        {[&] { setup.material.set("temp_bed", "hot"); },
         "material needs a number under \"temp_bed\""},
        {[&] {
             changePrinter("build_volume", "bed_size", JSON::Array{1, 2});
         },
         "bed_size"},
        {[&] { setup.profile.set("num_perimeters", 1e30); }, "num_perimeters"},
        {[&] { setup.profile.set("raft_enabled", 1); }, "raft_enabled"},
        {[&] { useSchema("[{"); }, "ToolpathSchema.json"},
        {[&] { useSchema("{}"); }, "ToolpathSchema.json"},
        {[&] { useSchema("[3]"); }, "ToolpathSchema.json"},
        {[&] { useSchema(R"([{"name": "a", "type": "INT"}])"); }, "ToolpathSchema.json"},
        {[&] { hyOS::AppMain::getInstance().setRuntimeDirectory(installation / "none"); },
         "ToolpathSchema.json"}};
    // Restored before each case so that one spoiled document cannot cause the next refusal. It
    // does not restore the schema or the runtime directory, so the cases that change those have to
    // come after the document cases.
    const zoDMD::PrintSetup sound = setup;
    for (const auto& [spoil, message] : cases) {
        setup = sound;
        spoil();
        EXPECT_THAT([&] { makeJob(); }, ThrowsMessage<std::exception>(HasSubstr(message)));
    }
    // An empty schema is sound: the profile then contributes nothing of its own.
    setup = sound;
    useSchema("[]");
    EXPECT_THAT(makeJob()->getProjectSettings().asStrings(),
                testing::Not(testing::Contains(HasSubstr("num_perimeters"))));
}

TEST_F(ToolpathGenTest, ThePreviewSortsToolpathsIntoLayers)
{
    const auto line = [](float z) { return zoTLP::Toolpath{{0, 0, z}, {1, 0, z}}; };
    const auto rapid = [&](float z) {
        zoTLP::Toolpath path = line(z);
        path.metadata.linetype = zoTLP::ToolpathLinetype::RapidDry;
        return path;
    };
    const zoTLP::Toolpath loop{{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 0, 1}};
    const auto job = makeJob();
    // The empty path adds nothing. The first rapid opens layer 0 undrawn; the loop, the second
    // rapid and the line at 1.0005, close enough to 1, give that layer its three meshes. The rapid
    // at 2 opens layer 1, which stays without meshes, and the line back at 1 opens a third layer
    // instead of rejoining the first.
    for (const auto& path :
         {zoTLP::Toolpath(), rapid(1), loop, rapid(1), line(1.0005f), rapid(2), line(1)})
        job->visualizeToolpath(path);

    ASSERT_EQ(job->numLayers(), 3);
    EXPECT_EQ(job->getLayerZ(0), 1);
    EXPECT_EQ(job->getMeshes(0).size(), 3u) << "a layer's first travel is not drawn";
    EXPECT_EQ(job->getColors(0).size(), 3u);
    EXPECT_TRUE(job->getMeshes(1).empty());
    // The loop's fourth point repeats its first, yet the strip lists all four and then returns to
    // index 0.
    EXPECT_THAT(job->getMeshes(0)[0]->getLineStripPoints(), ElementsAre(0, 1, 2, 3, 0));
    // Valid indices are 0 to 2, so these are the nearest ones outside at either end.
    for (int index : {-1, 3}) {
        EXPECT_THROW(job->getLayerZ(index), std::out_of_range);
        EXPECT_THROW(job->getLayer(index), std::out_of_range);
        EXPECT_THROW(job->getMeshes(index), std::out_of_range);
        EXPECT_THROW(job->getColors(index), std::out_of_range);
    }
}

TEST_F(ToolpathGenTest, EstimatesAndRaftHeightFollowTheSettings)
{
    EXPECT_EQ(makeJob()->getRaftHeight(), 0);
    setup.profile.set("raft_enabled", true);
    // The raft height is a sum, 0.095 here, in which 0.02 counts twice.
    EXPECT_FLOAT_EQ(makeJob()->getRaftHeight(), 0.03f + 0.025f + 2 * 0.02f);

    zoTPD::Gcode estimates(makeJob(), nullptr, nullptr, nullptr);
    estimates.setEstimates(1000, 3600);
    // This is the length of 1000 times the cross section of a filament 0.175 across: pi * 0.0875 *
    // 0.0875 is about 0.024053.
    EXPECT_NEAR(estimates.getEstimatedMaterialVolume(), 24.053, 1e-3);
    EXPECT_EQ(estimates.getEstimatedPrintTime(), 3600);
}

TEST_F(ToolpathGenTest, ScriptsMakeJobsAndEstimates)
{
    zoRFL::Database database;
    zoTPD::initializeReflection(&database);
    // Declared after the database, so the Lua state is closed first, while the database registered
    // with it still exists.
    const std::unique_ptr<lua_State, decltype(&lua_close)> lua(luaL_newstate(), lua_close);
    luaL_openlibs(lua.get());
    zoLC::initializeReflection(lua.get(), &database);

    std::string error;
    // A failed assert in the script makes doString return false and puts its message in error. The
    // tables are small documents that the constructors accept. Gcode takes a job or nil as its
    // first argument, whereas a ToolpathGen given to ToolpathGen.new, or a Gcode given to
    // Gcode.new, is refused by type. The final line swaps profile and material, and select(2, ...)
    // picks the message out of what pcall returns.
    EXPECT_TRUE(zoLC::doString(lua.get(), R"(
        local v = { 1, 1, 1 }
        local printer = { name = "", manufacturer = "", id = "",
            printer_capabilities = { nozzle_retraction_length = 1, z_speed_max = 1, e_speed_max = 1, bed_temp_max = 1 },
            build_volume = { bed_size = v, park_position = v, home_position = v, bed_offset = v } }
        local profile = { name = "", id = "" }
        local material = { name = "", filament_diameter = 1, temp_extrude_default = 1, temp_bed = 1 }
        local job = zoTPD.ToolpathGen.new(nil, printer, profile, material)
        assert(zoTPD.Gcode.new(job, printer, profile, material).getEstimatedPrintTime() == 0)
        assert(zoTPD.Gcode.new(nil, printer, profile, material).getEstimatedMaterialVolume() == 0)
        local estimates = zoTPD.Gcode.new(job, printer, profile, material)
        for _, made in ipairs({ { zoTPD.ToolpathGen.new, job }, { zoTPD.Gcode.new, estimates } }) do
            local ok, message = pcall(made[1], made[2], printer, profile, material)
            assert(not ok and message:find("Expected parameter of type: object"), message)
        end
        assert(select(2, pcall(zoTPD.ToolpathGen.new, nil, printer, material, profile)):find("material"))
    )",
                               error))
        << error;
}
