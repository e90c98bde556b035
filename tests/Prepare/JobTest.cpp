/*
 * Runs whole print jobs on small generated meshes and judges them by their results: G-code or
 * resin images read back from disk, the text of refusals, and the names left in the folder. Meshes
 * and job figures are in centimetres while printed positions are in millimetres, hence the factors
 * of ten. The job tests share a fixture that sends its output to one path in a temporary
 * directory, so a second job in a test meets the output of the first. The last tests call the
 * region finder, the G-code writer and the arranger directly.
 */
#include "Prepare/Jobs/Job.h"

#include "Keel/OS/MemoryIOStream.h"
#include "Prepare/Failure.h"
#include "Prepare/Jobs/GcodeWriter.h"
#include "Prepare/Jobs/Inputs.h"
#include "Prepare/Jobs/Layers.h"
#include "Prepare/Jobs/Regions.h"
#include "Prepare/Layout/Arrange.h"
#include "Prepare/MeshFiles/MeshFile.h"
#include "Support/GreyPng.h"
#include "Support/Meshes.h"
#include "Support/PrintedGcode.h"
#include "Support/ShippedSetups.h"
#include "Support/TemporaryDirectory.h"
#include "Toolpath/Operations/CommandFactory.h"

#include <gmock/gmock.h>

#include <set>

using namespace zoPRP;
using namespace testing;
using hyLinear::Range3d;

namespace {

// The box is centred on x = y = 0 and measured in centimetres: block(2, 0, 0.2) spans -1 to 1 both
// ways and is 2 mm high. On the "fdm" printer that origin lands at the middle of the bed, X110
// Y110.
meshes::MeshRef block(double side, double bottom, double top)
{
    return meshes::box({-side / 2, -side / 2, bottom}, {side / 2, side / 2, top});
}

struct JobTest : Test {
    // The output path is the same for every call, so a test that prepares twice replaces its own
    // earlier job. A refusal passes through as an exception for the test to catch.
    Job prepare(meshes::MeshRef mesh, zoDMD::PrintSetup setup, bool wantsPreview = false)
    {
        return prepareJob({{{"part", mesh, {}, nullptr}}, setup, directory / "job", wantsPreview},
                          progress);
    }

    // Lists one level, files and folders alike. The set sorts the names, because directory
    // iteration has no fixed order and ElementsAre compares in order. A temporary file left beside
    // the output would show up here.
    std::set<std::string> names(const std::string& folder = {}) const
    {
        std::set<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(directory / folder))
            found.insert(entry.path().filename());
        return found;
    }

    TemporaryDirectory directory;
    // One object serves all jobs of a test, so the tests that cancel through a callback add it
    // just before their last job.
    hyUtil::Progress progress;
};

} // namespace

TEST_F(JobTest, ASolidCubeTakesItsVolumeInFilament)
{
    const Job job =
        prepare(block(2, 0, 2),
                setups::shipped("fdm", {{"sparse_infill_density", 100}, {"skirt_loops", 0}}), true);
    const PrintedGcode printed(directory.read("job"));
    // Filled solid, the 8 cm³ cube takes 8 / (pi * 0.0875²) = 332.6 cm of 1.75 mm filament. The
    // tolerance is about 2 %, as for the volume below.
    EXPECT_NEAR(job.filamentLength, 333, 7);
    EXPECT_NEAR(printed.filament, 10 * job.filamentLength, 0.5);
    EXPECT_NEAR(job.materialVolume, 8, 0.16);
    EXPECT_EQ(job.numLayers, 100);
    EXPECT_EQ(job.preview->numLayers(), 100);
    EXPECT_EQ(printed.layers.size(), 100u);
    // Layers are keyed by their height in mm. The cube's side lies at 110 - 10 = 100, and the path
    // runs half of a 0.4 mm line inside it, at 100.2.
    EXPECT_NEAR(printed.layers.at(10).minX, 100.2, 1e-3) << "the bed's middle is X110 Y110";
    EXPECT_NEAR(printed.layers.at(10).maxY, 119.8, 1e-3);
    EXPECT_EQ(progress.get(), 1);
}

TEST_F(JobTest, ProgressReachesTheEndWithTheLastLayerOfTheRaftedJob)
{
    std::vector<double> reported;
    progress.getSigUpdate().addCallback(
        [&](const hyUtil::Progress& self) { reported.push_back(self.get()); });
    const Job job = prepare(block(1, 0, 1), setups::shipped("fdm", {{"raft_enabled", true}}));
    // The block alone makes 10 / 0.2 = 50 layers, so a count above 50 shows that the raft's layers
    // are counted too.
    EXPECT_GT(job.numLayers, 50);
    EXPECT_TRUE(std::is_sorted(reported.begin(), reported.end()));
    // Full with the last layer, and once more as the job ends.
    EXPECT_EQ(std::count(reported.begin(), reported.end(), 1.0), 2);
}

TEST_F(JobTest, EachLayerIsCutWhereItIsPrinted)
{
    // A cone's width tells the height of the cut.
    const auto setup = setups::shipped("fdm", {{"layer_height_first", 0.05},
                                               {"layer_height", 0.01},
                                               {"skirt_loops", 0},
                                               {"downsample_min_length", 0}});
    // The cone's radius is 10 mm at the bottom and shrinks by 1 mm for each mm of height, so an
    // error in the height of a cut appears at full size in X.
    prepare(meshes::cone(1, 0.5, 0.5), setup);
    const PrintedGcode printed(directory.read("job"));
    // One layer of 0.5 mm and 45 of 0.1 mm fill the height of 5 mm.
    EXPECT_EQ(printed.layers.size(), 46u);
    double below = 0;
    for (const auto& [z, layer] : printed.layers) {
        // Each layer is cut halfway between its own top and the one below. The first spans 0 to
        // 0.5, is cut at 0.25 and so reaches 110 + 9.75 - 0.2 = 119.55; a cut at its top would
        // give 119.3, well outside the tolerance.
        EXPECT_NEAR(layer.maxX, 120 - (z + below) / 2 - 0.2, 0.01) << z;
        below = z;
    }
}

TEST_F(JobTest, AGapNeitherEndsTheJobNorShiftsWhatLiesAbove)
{
    prepare(meshes::joined({block(2, 0, 0.2), block(1, 0.6, 0.8)}), setups::shipped("fdm"));
    const PrintedGcode printed(directory.read("job"));
    // Both blocks are 2 mm high and give 10 layers each; the 4 mm of air between them gives none.
    EXPECT_EQ(printed.layers.size(), 20u);
    // The lower block ends at 2 mm and the upper one starts at 6, so the next layer printed is the
    // one that ends at 6.2. Closing up the gap would put it at 2.2.
    EXPECT_EQ(printed.layers.upper_bound(2.1)->first, 6.2);
    EXPECT_NEAR(printed.layers.at(8).maxX, 114.8, 1e-3);
}

TEST_F(JobTest, TheMaterialSetsTemperaturesAndDiameter)
{
    zoDMD::PrintSetup setup = setups::shipped("fdm");
    const double thin = prepare(block(1, 0, 0.2), setup).filamentLength;
    setup.material.set("filament_diameter", 0.35)
        .set("temp_extrude_default", 251)
        .set("temp_bed", 91);
    // Twice the diameter, 3.5 instead of 1.75 mm, is four times the cross-section, so the same
    // volume takes a quarter of the length.
    EXPECT_NEAR(prepare(block(1, 0, 0.2), setup).filamentLength, thin / 4, 1e-3);
    EXPECT_THAT(directory.read("job"), AllOf(HasSubstr("M109 S251"), HasSubstr("M190 S91")));
}

TEST_F(JobTest, ARefusedOrCancelledJobLeavesTheOldOutput)
{
    directory.write("job", "old");
    // Returns the message of the refusal, or an empty string if the job went through, which then
    // fails the comparison. Cancelled arrives through the same handler, so it must remain a kind
    // of Failure.
    const auto refusal = [&](meshes::MeshRef mesh, const hyUtil::JSON::Object& changes = {}) {
        try {
            prepare(mesh, setups::shipped("fdm", changes));
        } catch (const Failure& failure) {
            return std::string(failure.what());
        }
        return std::string();
    };
    // The block is 221 mm wide and the bed 220 mm, so no position would help.
    EXPECT_THAT(refusal(block(22.1, 0, 1)), HasSubstr("part (221 x 221 x 10 mm) does not fit"));
    // One that would fit elsewhere is told where it stands.
    EXPECT_EQ(refusal(block(1, -0.1, 1)),
              "part stands partly outside the build volume at its position (x -5 to 5, y -5 to 5, "
              "z -1 to 10 mm; the build volume: x -110 to 110, y -110 to 110, z 0 to 250 mm)");
    // At 250 mm the block just equals the height of the build volume; it is the raft beneath that
    // pushes it over.
    EXPECT_THAT(refusal(block(1, 0, 25), {{"raft_enabled", true}}), HasSubstr("does not fit"));
    // The block is 0.05 mm thick, and the first cut, at the middle of the first layer, passes
    // above it.
    EXPECT_THAT(refusal(block(1, 0, 0.005)), HasSubstr("slices to nothing"));
    // This one does slice, but its width of 0.2 mm is less than a single line, so no path fits
    // inside the outline.
    EXPECT_THAT(refusal(block(0.02, 0, 1)), HasSubstr("no toolpaths"));
    progress.getSigUpdate().addCallback([](hyUtil::Progress& self) { self.cancel(); });
    EXPECT_EQ(refusal(block(1, 0, 1)), "Cancelled.");

    // After all six refusals the earlier file still has its content and stands alone, so neither a
    // partial output nor a temporary file remains.
    EXPECT_EQ(directory.read("job"), "old");
    EXPECT_THAT(names(), ElementsAre("job"));
}

// However the setup came, from a file, a document or a script, the job holds it to the one table
// of printer numbers, and to a bed that reaches the material's temperature.
TEST_F(JobTest, ASetupOutsideItsLimitsIsRefusedBeforeAnythingIsWritten)
{
    using hyUtil::JSON;
    // Changes one number of a shipped printer. The section is copied out, altered and set back
    // whole, so its other numbers stay as shipped and the one changed value is the sole cause of a
    // refusal.
    const auto changed = [](const char* printer, const char* section, const char* key, JSON value) {
        zoDMD::PrintSetup setup = setups::shipped(printer);
        JSON numbers = setup.printerType[section];
        setup.printerType.set(section, numbers.set(key, std::move(value)));
        return setup;
    };
    const struct {
        zoDMD::PrintSetup setup;
        std::string refusal;
    } cases[] = {
        {changed("fdm", "printer_capabilities", "z_speed_max", 0),
         "z_speed_max must be a number from 0.1 to 1000 mm/s"},
        {changed("fdm", "printer_capabilities", "bed_temp_max", "hot"),
         "bed_temp_max must be a number from 0 to 300 °C"},
        {changed("fdm", "build_volume", "park_position", JSON::Array{0, 22}),
         "park_position must be three numbers from -10000 to 10000 mm"},
        {changed("dlp", "printer_capabilities", "img_width", 2560.5),
         "img_width must be a whole number from 1 to 32768"},
        // The shipped material, PLA, asks for 60 °C.
        {changed("fdm", "printer_capabilities", "bed_temp_max", 50),
         "temp_bed must be a number from 0 to 50 °C (the printer's bed_temp_max), not 60"},
    };
    for (const auto& [setup, refusal] : cases) {
        try {
            prepare(block(1, 0, 0.2), setup);
            // Reached only if prepare() did not throw; without it a setup that was accepted would
            // pass unnoticed.
            ADD_FAILURE() << refusal;
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.what(), refusal);
        }
        // The directory starts out empty, so even an output that was created and left unfinished
        // would be found here.
        EXPECT_THAT(names(), IsEmpty()) << refusal;
    }

    // A bed that reaches the temperature just, and one without a heater, which stays cold.
    prepare(block(1, 0, 0.2), changed("fdm", "printer_capabilities", "bed_temp_max", 60));
    EXPECT_THAT(directory.read("job"), HasSubstr("M190 S60"));
    // A maximum of 0.5 °C counts as having no heater: the material's 60 °C is then not refused,
    // and the bed commands are left out altogether.
    prepare(block(1, 0, 0.2), changed("fdm", "printer_capabilities", "bed_temp_max", 0.5));
    EXPECT_THAT(directory.read("job"), Not(AnyOf(HasSubstr("M190"), HasSubstr("M140"))));
}

TEST_F(JobTest, ResinLayersReplaceTheOldOnesAndNothingElse)
{
    const zoDMD::PrintSetup setup = setups::shipped("dlp");
    // With a folder inside, the images are moved in one by one; without, the folders are swapped.
    for (const std::string foreign : {"layer-notes.png", "inner/file"}) {
        // Layers are 0.05 mm here, so this first job leaves four images, 00000 to 00003. The
        // second has two, and the surplus images must go while the foreign file stays.
        prepare(block(1, 0, 0.02), setup);
        directory.write("job/" + foreign, "mine");
        const Job job = prepare(block(2, 0, 0.01), setup);
        EXPECT_EQ(job.numLayers, 2);
        EXPECT_NEAR(job.materialVolume, 0.04, 1e-5);
        // The 20 mm square covers 400 pixels of 0.05 mm each way. The earlier job's 10 mm square
        // would light a quarter of that, so the area shows that the image was replaced and not
        // just kept.
        EXPECT_NEAR(GreyPng(directory.read("job/layer-00001.png")).litArea(), 400 * 400, 1000);
        EXPECT_EQ(directory.read("job/" + foreign), "mine");
        EXPECT_THAT(names("job"), Not(Contains("layer-00002.png")));

        saveJobCopy(job, directory / "copy");
        // The copy holds the job's own images and leaves the foreign file behind. In the second
        // round it also replaces the copy made in the first.
        EXPECT_THAT(names("copy"), ElementsAre("layer-00000.png", "layer-00001.png"));
    }
    const auto before = names("job");
    // Cancels past the halfway mark, when the job has already done part of its 20 layers, so there
    // is unfinished work to clear away.
    progress.getSigUpdate().addCallback([](hyUtil::Progress& self) {
        if (self.get() > 0.5)
            self.cancel();
    });
    EXPECT_THROW(prepare(block(1, 0, 0.1), setup), Cancelled);
    EXPECT_EQ(names("job"), before);
    // Neither a working folder nor a folder set aside may remain beside the output.
    EXPECT_THAT(names(), ElementsAre("copy", "job"));
}

// The same file on disk, however it is named; a folder of layer images only where an image in it
// is an input.
TEST_F(JobTest, AnOutputIsNeverAFileThatTheJobReads)
{
    namespace fs = std::filesystem;
    const std::string mesh = directory.write("model.stl", "the user's");
    const std::string json = directory.write("printer.json", "{}");
    // The input is given by the name of this link, while the cases below reach the same file
    // directly, through ".." and by a hard link. Comparing path strings would miss all three.
    fs::create_symlink("model.stl", directory / "link.stl");
    fs::create_hard_link(mesh, directory / "hard.stl");
    directory.write("other.stl", "another");
    directory.write("layers/layer-00000.png", "an earlier job's");
    // Makes one layer image the same file as the input printer.json, so writing that image would
    // change the input.
    fs::create_hard_link(json, directory / "layers/layer-00001.png");
    directory.write("kept/layer-00000.png", "an earlier job's");
    const std::vector<hyOS::Filename> inputs{directory / "link.stl", json};

    // Each case gives the output, whether it is a folder of images, and the path that the refusal
    // must name, empty where the output is allowed. The last case is the directory itself: it
    // holds inputs, but none that is a layer image.
    const std::tuple<std::string, bool, std::string> cases[] = {
        {"model.stl", false, "model.stl"},
        {"layers/../model.stl", false, "layers/../model.stl"},
        {"hard.stl", false, "hard.stl"},
        {"printer.json", false, "printer.json"},
        {"model.stl", true, "model.stl"},
        {"layers", true, "layers/layer-00001.png"},
        {"other.stl", false, ""},
        {"missing.stl", false, ""},
        {"kept", true, ""},
        {"", true, ""}};
    for (const auto& [output, isFolder, refused] : cases) {
        const std::string expected =
            refused.empty()
                ? ""
                : directory / refused + " is an input of this job; choose another output";
        EXPECT_EQ(inputReplacedBy(directory / output, inputs, isFolder), expected) << output;
    }

    // Refused before anything is written, by the job and by its copy alike.
    JobRequest request{{{"part", block(1, 0, 0.2), {}, nullptr}}, setups::shipped("fdm"), mesh};
    // The request carries the inputs explicitly, and its output is still the user's model.stl, so
    // the first attempt must throw.
    request.inputs = inputs;
    EXPECT_THROW(prepareJob(request, progress), Failure);
    request.output = directory / "job.gcode";
    const Job job = prepareJob(request, progress);
    // The copy is checked on its own: the job's output was acceptable, but this target is the
    // model under another name.
    EXPECT_THROW(saveJobCopy(job, directory / "hard.stl"), Failure);
    saveJobCopy(job, directory / "copy.gcode");
    EXPECT_EQ(directory.read("model.stl"), "the user's");
    EXPECT_TRUE(directory.read("copy.gcode") == directory.read("job.gcode"));
    EXPECT_THAT(names(), ElementsAre("copy.gcode", "hard.stl", "job.gcode", "kept", "layers",
                                     "link.stl", "model.stl", "other.stl", "printer.json"));
}

// A file is an input once the program has read it, whatever read it. A job's own output, read back
// to be copied, is not: a later job and a later copy may replace it, on either kind of printer.
TEST_F(JobTest, AnOutputIsNeverAFileThatTheProgramReadButItsOwn)
{
    ASSERT_FALSE(writeStlFile(directory / "model.stl", {{block(1, 0, 0.2), {}}}));
    std::vector<NamedMesh> meshes;
    // Reading the file is what makes it an input here; the requests below leave their list of
    // inputs empty.
    ASSERT_FALSE(readMeshFile(directory / "model.stl", meshes));
    std::filesystem::create_symlink("model.stl", directory / "link.stl");
    directory.write("printer.json", "{}");
    std::string bytes;
    ASSERT_FALSE(hyOS::readFile(directory / "printer.json", bytes));
    const std::string mesh = directory.read("model.stl");
    for (const char* output : {"link.stl", "printer.json"}) {
        // The link is refused because it leads to the mesh that was read, and printer.json because
        // readFile() opened it.
        const JobRequest request{
            {{"part", meshes.at(0).mesh, {}, nullptr}}, setups::shipped("fdm"), directory / output};
        EXPECT_THROW(prepareJob(request, progress), Failure) << output;
    }
    EXPECT_TRUE(directory.read("model.stl") == mesh);
    EXPECT_EQ(directory.read("printer.json"), "{}");

    for (const std::string printer : {"fdm", "dlp"}) {
        const JobRequest request{{{"part", meshes.at(0).mesh, {}, nullptr}},
                                 setups::shipped(printer),
                                 directory / printer};
        // The first round reads the job's output in order to copy it. The second must still be
        // free to replace both the output and the copy, which it could not if that reading had
        // made them inputs.
        for (int time = 1; time <= 2; ++time) {
            EXPECT_NO_THROW(
                saveJobCopy(prepareJob(request, progress), directory / (printer + ".copy")))
                << printer << ", job " << time;
        }
    }
    EXPECT_TRUE(directory.read("fdm") == directory.read("fdm.copy"));
    EXPECT_EQ(names("dlp"), names("dlp.copy"));
}

TEST(Regions, AnIslandInAHoleIsARegionOfItsOwn)
{
    // Three nested squares of 30, 20 and 10 mm. The middle one is turned inside out and so bounds
    // a hole, in which the smallest stands as solid material.
    const auto nested =
        meshes::joined({block(3, 0, 0.1), meshes::insideOut(block(2, 0, 0.1)), block(1, 0, 0.1)});
    const auto regions = regionsOf(*sliceLayers({{"nested", nested, {}, nullptr}}, 0.1, 0.1));
    ASSERT_EQ(regions.size(), 2u);
    ASSERT_EQ(regions[0].toolpaths.size(), 2u);
    const auto &outer = regions[0].toolpaths[0], &hole = regions[0].toolpaths[1];
    EXPECT_TRUE(outer.closed() && hole.closed() && hole.isHole() && !outer.isHole());
    // A hole belongs to the contour around it and shares its polygonId, while the island gets a
    // different one. The outline comes first in its region, with its holes after it.
    EXPECT_EQ(hole.metadata.polygonId, outer.metadata.polygonId);
    EXPECT_NE(regions[1].toolpaths.at(0).metadata.polygonId, outer.metadata.polygonId);
}

TEST(GcodeWriter, PrintsMillimetresAndKeepsCommentsOnTheirLine)
{
    using zoTLP::CommandFactory;
    // The line break inside the comment must become a space, or "M104 S999" would stand on a line
    // of its own and be run as a command. Custom text, by contrast, keeps its line breaks.
    zoTLP::Operation operation;
    operation.commands = {
        CommandFactory::comment("Name\nM104 S999\n"),
        CommandFactory::move({9, 9, 9}, {HUGE_VALF, -0.00001f, -1.25f}, 0.5f, "up"),
        CommandFactory::extrudeMove({}, {1, 2, 3}, 0.25f, 1, 0, ""),
        CommandFactory::extrude(-0.5f, 1, 0, ""),
        CommandFactory::custom("M1\nM2"),
        CommandFactory::setTempNozzle(200, "", false, {0, 1})};
    hyOS::MemoryIOStream stream;
    GcodeWriter writer(stream);
    writer.write(operation);
    writer.flush();
    // In the move, the infinite X is left out, -0.0001 mm rounds to a plain 0 without a minus
    // sign, and 0.5 cm/s becomes 300 mm/min. E is an absolute position: 2.5 mm after the
    // extrusion, then 2.5 - 5 = -2.5 after the retraction. A temperature for two tools takes one
    // line per tool.
    EXPECT_EQ(stream.bytes(), "; Name M104 S999\nG1 Y0 Z-12.5 F300 ; up\nG1 X10 Y20 Z30 E2.5 F600\n"
                              "G1 E-2.5 F600\nM1\nM2\nM104 S200 T0\nM104 S200 T1\n");
}

TEST(Arrange, ModelsKeepApartAndOnThePlate)
{
    const Range3d volume({-6, -3, 0}, {6, 3, 10});
    std::vector<Range3d> boxes{{{0, 0, 0}, {1, 11, 1}}}; // fits only when turned
    for (int i = 0; i < 8; ++i)
        boxes.push_back({{5, 5, 1}, {6 + 0.1 * i, 6.5, 2}});
    // The motions come in the order of the boxes, so index i refers to the same model in both.
    const auto motions = arrange(boxes, volume).value();
    for (size_t i = 0; i < boxes.size(); ++i) {
        const Range3d placed = boxes[i] * motions[i];
        EXPECT_TRUE(volume.contains(placed, 1e-5)) << i;
        // A motion shifts and turns a model on the plate but leaves its height alone.
        EXPECT_EQ(placed.min.z, boxes[i].min.z);
        // Checks each pair once, with a margin of 0.3, so models that merely do not touch are
        // still too close.
        for (size_t j = 0; j < i; ++j)
            EXPECT_FALSE(placed.intersects(boxes[j] * motions[j], 0.3)) << i << ' ' << j;
    }
    // The turned strip takes 1 of the plate's depth of 6 and nearly its full width. This box needs
    // the other 5, which leaves nothing for the gap, so the whole arrangement fails and returns no
    // motions.
    boxes.push_back({{0, 0, 0}, {5, 5, 1}});
    EXPECT_FALSE(arrange(boxes, volume));
}

TEST(Arrange, OneModelIsCentredAndTurnedOnlyWhereThatMakesItFit)
{
    const Range3d volume({-6, -3, 0}, {6, 3, 10});
    // The plate is 12 wide and 6 deep. The first box, 5 by 8, is too deep and gets turned; the
    // second fits as it is; the third fits neither way, and yet gets a motion that centres it
    // unturned.
    const struct {
        Range3d box;
        double placedWidth, placedDepth;
    } cases[] = {{{{1, 1, 0}, {6, 9, 1}}, 8, 5},
                 {{{1, 1, 0}, {9, 3, 1}}, 8, 2},
                 {{{1, 1, 0}, {16, 5, 1}}, 15, 4}}; // too large either way
    for (const auto& [box, width, depth] : cases) {
        const Range3d placed = box * arrange({box}, volume).value().at(0);
        EXPECT_NEAR(placed.size().x, width, 1e-9) << width;
        EXPECT_NEAR(placed.size().y, depth, 1e-9) << width;
        for (const double middle : {placed.mid().x, placed.mid().y})
            EXPECT_NEAR(middle, 0, 1e-9) << width;
        EXPECT_EQ(placed.min.z, box.min.z);
    }
}
