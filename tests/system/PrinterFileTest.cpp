// A printer type from a file or a document is held to ranges that real printers keep well within,
// as a profile is, and a job's estimates are never told as "inf" or "nan".

#include "system/CommandLine.h"

#include <map>

using namespace testing;

namespace {

// The numbers of a shipped printer of that technology, with the changes in place of some.
std::string printerFile(const std::string& technology,
                        const std::map<std::string, std::string>& changes = {})
{
    using Numbers = std::map<std::string, std::string>;
    // Only the exact text "DLP" picks the resin numbers. Another technology gets the filament
    // ones, though its name still goes into the file as given.
    const bool resin = technology == "DLP";
    // Values are kept as ready JSON text, not as numbers, so a case can put in a string such as
    // "hot" with its quotes, or a list of the wrong length.
    Numbers capabilities =
        resin ? Numbers{{"img_width", "2560"}, {"img_height", "1440"}, {"seconds_per_layer", "8"}}
              : Numbers{{"nozzle_retraction_length", "0.1"},
                        {"z_speed_max", "0.5"},
                        {"e_speed_max", "4"},
                        {"bed_temp_max", "110"}};
    Numbers volume = resin ? Numbers{{"bed_size", "[12.8, 7.2, 15]"}}
                           : Numbers{{"bed_size", "[22, 22, 25]"},
                                     {"bed_offset", "[11, 11, 0]"},
                                     {"home_position", "[0, 0, 0]"},
                                     {"park_position", "[0, 22, 0]"}};
    // A change lands in the capabilities only if its key is already listed there for this
    // technology; otherwise it goes into the build volume. So bed_temp_max replaces 110 for a
    // filament printer, but with "DLP" it would end up beside bed_size. A new capability has to be
    // added to the defaults above before a case can change it.
    for (const auto& [key, value] : changes)
        (capabilities.count(key) ? capabilities : volume)[key] = value;

    const auto members = [](const Numbers& numbers) {
        std::string text;
        // The text is still empty for the first pair, so the comma goes only between pairs: two of
        // them become {"a": 1, "b": 2}. The map sorts by key, so the same numbers give the same
        // file.
        for (const auto& [key, value] : numbers)
            text += (text.empty() ? "\"" : ", \"") + key + "\": " + value;
        return "{" + text + "}";
    };
    return R"({"id": "own", "name": "Own printer", "manufacturer": "Own", "technology": ")" +
           technology + R"(", "printer_capabilities": )" + members(capabilities) +
           R"(, "build_volume": )" + members(volume) + "}";
}

} // namespace

// A case changes a single number of the printer, so the complaint can be traced to that key. A
// refusal means exit code 1, one message and no output at all.
TEST_F(CommandLine, APrintersNumbersOutsideTheirRangesAreRefused)
{
    writeMesh("cube.stl", meshes::cube());
    // Values stand in the file's own units, while the rules are told in millimetres and seconds.
    // Besides plain numbers out of range there are a string, a list of two, a huge but finite 1e30
    // and a fraction where a whole number is needed.
    const struct {
        const char* technology;
        const char* key;
        const char* value;
        const char* rule;
    } cases[] = {
        {"FDM", "z_speed_max", "0", "a number from 0.1 to 1000 mm/s"},
        {"FDM", "z_speed_max", "-1", "a number from 0.1 to 1000 mm/s"},
        {"FDM", "e_speed_max", "0", "a number from 0.1 to 1000 mm/s"},
        {"FDM", "nozzle_retraction_length", "-5", "a number from 0 to 100 mm"},
        {"FDM", "bed_temp_max", "\"hot\"", "a number from 0 to 300 °C"},
        {"FDM", "park_position", "[0, 22]", "three numbers from -10000 to 10000 mm"},
        {"FDM", "bed_offset", "[0, 0, 1e30]", "three numbers from -10000 to 10000 mm"},
        {"DLP", "seconds_per_layer", "1e308", "a number from 0.1 to 600 s"},
        {"DLP", "img_width", "2560.5", "a whole number from 1 to 32768"},
        {"DLP", "img_height", "0", "a whole number from 1 to 32768"},
    };
    for (const auto& [technology, key, value, rule] : cases) {
        // The same file is written over for the next case, and the output name stays the same too,
        // so a job left behind by one case would also fail the check of those after it.
        directory.write("own.json", printerFile(technology, {{key, value}}));
        const Outcome outcome = prepare("cube.stl printer=own.json output=job");
        EXPECT_EQ(outcome.exitCode, 1) << key << " " << value;
        // The whole error text is compared, so a second message or a warning beside the expected
        // one fails the test as well.
        EXPECT_EQ(outcome.err, std::string("Error: ") + key + " must be " + rule + "\n");
        EXPECT_FALSE(std::filesystem::exists(directory / "job")) << key << " " << value;
    }
}

// The ends of the ranges are taken, and a printer without a heated bed leaves the bed cold.
TEST_F(CommandLine, APrinterAtTheEndsOfItsRangesPrints)
{
    writeMesh("cube.stl", meshes::cube());
    // A length unit in the file is ten millimetres: a z_speed_max of 0.01 is the lower end of 0.1
    // mm/s, and -1000 and 1000 in park_position are the ends of -10000 and 10000 mm.
    directory.write("cold.json", printerFile("FDM", {{"bed_temp_max", "0"},
                                                     {"z_speed_max", "0.01"},
                                                     {"nozzle_retraction_length", "0"},
                                                     {"park_position", "[-1000, 1000, 0]"}}));
    prepared("cube.stl printer=cold.json output=cold.gcode");
    const std::string gcode = directory.read("cold.gcode");
    // F counts millimetres per minute, so the slowest speed of 0.1 mm/s is written as 0.1 * 60 =
    // 6.
    EXPECT_THAT(gcode, HasSubstr("G1 Z10 F6 ; lower build plate"));
    // M140 sets the bed's temperature and M190 waits for it. With a maximum of 0 neither may
    // appear, not even with a temperature of 0.
    EXPECT_THAT(gcode, Not(AnyOf(HasSubstr("M140"), HasSubstr("M190"))));

    // The longest time for a layer: 200 layers * 600 s = 120000 s, which is 33 hours (118800 s)
    // and 20 minutes (1200 s).
    directory.write("slow.json", printerFile("DLP", {{"seconds_per_layer", "600"}}));
    EXPECT_THAT(prepared("cube.stl printer=slow.json output=layers").out,
                HasSubstr("Layers:      200\n  Print time:  33 h 20 min\n"));
}

// A document keeps its printer whole, so the limits hold for the printer that it brings too:
// on the command line, and in a job made as the window makes one.
TEST_F(CommandLine, ADocumentsPrinterIsHeldToTheSameRanges)
{
    writeMesh("cube.stl", meshes::cube());
    directory.write("save.lua", R"(
        local Library, Plate = require "Layerdesk/Library", require "Layerdesk/Plate"
        local document = zoDMD.getDocument()
        local setup = Library.defaultSetup()
        setup.printerType.printer_capabilities.z_speed_max = 0
        document.setup = setup
        Plate.add(Plate.read(arg[1])[1])
        document.save(arg[2]))");
    // The failure is caught and described on the error stream. Should the job go through, "sliced"
    // is written there instead, so the comparison below fails either way the limit is missed.
    directory.write("slice.lua", R"(
        local Jobs, Tasks = require "Layerdesk/Jobs", require "Layerdesk/Tasks"
        zoDMD.getDocument().open(arg[1])
        local ok, failure = pcall(Jobs.prepare, "job.gcode")
        io.stderr:write(ok and "sliced\n" or Tasks.describe(failure) .. "\n"))");
    // Saving has to work with the bad speed in place, because the limit is met when a job is
    // prepared. Without fast.3ld the rest would test nothing, hence the assertion that stops here.
    ASSERT_EQ(run("--script save.lua cube.stl fast.3ld").err, "");

    const std::string kComplaint = "z_speed_max must be a number from 0.1 to 1000 mm/s\n";
    // No printer is named in the arguments, so the one at fault can only be the document's.
    const Outcome outcome = prepare("fast.3ld output=job.gcode");
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_EQ(outcome.err, "Error: " + kComplaint);
    EXPECT_EQ(run("--script slice.lua fast.3ld").err, kComplaint);
    // Both runs aim at this name, so one look at the end covers the command line and the script.
    EXPECT_FALSE(std::filesystem::exists(directory / "job.gcode"));
}

// A script that starts the job itself meets the same limits, and so does a printer file whose
// bed is colder than the material.
TEST_F(CommandLine, AJobThatAScriptStartsIsHeldToTheSameLimits)
{
    writeMesh("cube.stl", meshes::cube());
    // The job is started straight through zoPRP, without Jobs.prepare, so the limits must hold
    // there as well. The key and the value come from the script's arguments, which lets one script
    // serve the refused and the accepted numbers.
    directory.write("start.lua", R"(
        local Library, Plate, Tasks =
            require "Layerdesk/Library", require "Layerdesk/Plate", require "Layerdesk/Tasks"
        local document = zoDMD.getDocument()
        local setup = Library.defaultSetup()
        setup.printerType.printer_capabilities[arg[1]] = tonumber(arg[2])
        document.setup = setup
        Plate.add(Plate.read("cube.stl")[1])
        local ok, failure = pcall(Tasks.await, zoPRP.startJob(document, "job.gcode", false, {}))
        io.stderr:write(ok and "sliced\n" or Tasks.describe(failure) .. "\n"))");
    // A maximum of 50 is itself within 0 to 300 °C. What is refused is the material's bed
    // temperature of 60, whose upper limit is the printer's maximum.
    const std::string kColdBed =
        "temp_bed must be a number from 0 to 50 °C (the printer's bed_temp_max), not 60\n";
    const struct {
        const char* arguments;
        std::string told;
    } refused[] = {
        {"z_speed_max 0", "z_speed_max must be a number from 0.1 to 1000 mm/s\n"},
        {"bed_temp_max 50", kColdBed},
    };
    for (const auto& [arguments, told] : refused) {
        EXPECT_EQ(run(std::string("--script start.lua ") + arguments).err, told);
        EXPECT_FALSE(std::filesystem::exists(directory / "job.gcode")) << arguments;
    }
    directory.write("cool.json", printerFile("FDM", {{"bed_temp_max", "50"}}));
    const Outcome outcome = prepare("cube.stl printer=cool.json output=job.gcode");
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_EQ(outcome.err, "Error: " + kColdBed);
    EXPECT_FALSE(std::filesystem::exists(directory / "job.gcode"));

    // The limit includes its end: a maximum of 60 takes a material that needs 60. This run writes
    // job.gcode, so it has to come after the checks that no such file exists.
    ASSERT_EQ(run("--script start.lua bed_temp_max 60").err, "sliced\n");
    EXPECT_THAT(directory.read("job.gcode"), HasSubstr("M190 S60"));
    prepared("cube.stl material=petg output=job.gcode");
    EXPECT_THAT(directory.read("job.gcode"), HasSubstr("M190 S80"));
}

TEST_F(CommandLine, EstimatesThatAreNotFiniteAreToldAsUnknown)
{
    // In Lua math.huge is infinity and 0 / 0 is not a number. The second job has a good volume
    // with an endless length and the third the reverse, so one bad figure is enough to make the
    // material unknown.
    directory.write("summary.lua", R"(
        local Jobs = require "Layerdesk/Jobs"
        local jobs = {
            { isResin = true, numLayers = 2, printTime = math.huge, materialVolume = 0 / 0 },
            { isResin = false, numLayers = 2, printTime = 0 / 0, filamentLength = math.huge,
              materialVolume = 1 },
            { isResin = false, numLayers = 2, printTime = 3600, filamentLength = 150,
              materialVolume = -math.huge },
            { isResin = true, numLayers = 2, printTime = 5400, materialVolume = 2.5 },
        }
        for _, job in ipairs(jobs) do
            local summary = Jobs.summary(job)
            print(summary.time .. " | " .. summary.material)
        end)");
    const Outcome outcome = run("--script summary.lua");
    // Time and material are judged apart: the third job still tells its 3600 s as 1 h 00 min. The
    // last job is finite throughout and shows that good figures come through, 5400 s as 1 h 30
    // min.
    EXPECT_EQ(outcome.out, "unknown | unknown\n"
                           "unknown | unknown\n"
                           "1 h 00 min | unknown\n"
                           "1 h 30 min | 2.5 ml\n");
    EXPECT_EQ(outcome.err, "");
}
