/*
 * Drives the built program from outside, through a shell or by fork and exec, and judges it by
 * exit status, printed text and the files it leaves. A test first writes its meshes, scripts and
 * settings into the fixture's folder, then runs jobs there and reads the results back as G-code,
 * layer images or raw bytes. The tests on protecting files take a snapshot with `contents()`
 * before the runs and compare it afterwards, so set-up has to be finished before the snapshot.
 * `out.txt` and `err.txt` are overwritten by the next run, so they must be read before it.
 */
#include "system/CommandLine.h"

#include "Support/GreyPng.h"
#include "Support/PrintedGcode.h"

#include <sys/resource.h>
#include <zip.h>

#include <chrono>
#include <csignal>
#include <random>
#include <set>
#include <thread>

using namespace testing;

namespace {

// The single quotes are for the shell that `run` goes through, so that a path with blanks stays
// one argument. `start` passes its arguments on without a shell, and there the quotes would become
// part of the file name.
const std::string kPawn = "'" EXAMPLES_DIR "/pawn.obj'";

// The corner of a 10 mm cube, in a 3MF package of its own. `padding` goes into the model's XML, and
// `stored` beside it, as it is.
void writeThreeMf(const std::string& file, const std::string& padding = {},
                  const std::string& stored = {})
{
    // Four vertices and four triangles make a closed tetrahedron. The padding goes between two
    // elements, where blanks leave the meaning of the XML unchanged.
    const std::string model =
        R"(<model unit="millimeter"><resources><object id="1"><mesh><vertices>
           <vertex x="0" y="0" z="0"/><vertex x="10" y="0" z="0"/>
           <vertex x="0" y="10" z="0"/><vertex x="0" y="0" z="10"/></vertices><triangles>
           <triangle v1="0" v2="2" v3="1"/><triangle v1="0" v2="1" v3="3"/>
           <triangle v1="0" v2="3" v3="2"/><triangle v1="1" v2="2" v3="3"/></triangles></mesh>
           </object></resources>)" +
        padding + "<build><item objectid='1'/></build></model>";
    const std::string relationships =
        "<Relationships><Relationship Target='/3D/3dmodel.model' "
        "Type='http://schemas.microsoft.com/3dmanufacturing/2013/01/3dmodel'/></Relationships>";
    // The entries point at the strings and do not copy them. `zip_source_buffer` is told not to
    // free the data, and libzip reads it as late as `zip_close`, so the strings have to outlive
    // that call.
    const std::pair<const char*, const std::string*> entries[] = {
        {"3D/3dmodel.model", &model}, {"_rels/.rels", &relationships}, {"stored.bin", &stored}};
    zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
    // A failed assertion here leaves just this helper. The calling test carries on and then fails
    // for want of the file.
    ASSERT_TRUE(archive);
    for (const auto& [name, text] : entries) {
        // With the default arguments `stored` is empty and gets no entry, so the package holds
        // just the model and its relationships.
        if (text->empty())
            continue;
        const zip_int64_t index = zip_file_add(
            archive, name, zip_source_buffer(archive, text->data(), text->size(), 0), 0);
        // Comparing addresses, not text, picks out the third entry. It is stored uncompressed, so
        // its bytes count in full towards the size of the package.
        if (text == &stored)
            zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_STORE, 0);
    }
    ASSERT_EQ(zip_close(archive), 0);
}

// The same, its model XML padded with megabytes of blanks that pack a thousand to one, beside
// noise that cannot be packed.
void writeBomb(const std::string& file)
{
    // A fixed seed gives the same noise, and so the same package, in each run.
    std::mt19937 random(1);
    std::string noise(200'000, ' ');
    for (char& c : noise)
        c = char(random());
    // 3 << 20 is 3,145,728 blanks, which pack to a few kilobytes. With 200,000 bytes of noise
    // beside them, the package as a whole unpacks to only about sixteen times its size. The excess
    // therefore shows in the model's own entry and hardly in the total.
    writeThreeMf(file, std::string(3 << 20, ' '), noise);
}

// Directories count as well as files. `contents()` lists regular files alone, so an empty hidden
// folder left behind would be noticed only through this.
bool isHidden(const std::filesystem::directory_entry& entry)
{
    return entry.path().filename().native().front() == '.';
}

} // namespace

// The runner's own complaints are expected on standard output, unlike the errors of a job, which
// the other tests look for on standard error. Just the start of each message is compared, so
// whatever follows it may change freely.
TEST_F(CommandLine, TheRunnerExplainsWhatItCannotRun)
{
    const std::pair<const char*, const char*> cases[] = {
        {"", "Usage: VeldtServer [options]\n"},
        {"--progress", "Error: no function or script specified\n"},
        {"--function a --script b", "Error: only one of function or script can be specified\n"},
        {"--bogus", "Error: "},
        {"--function zo.nothing", "Failed to call function: zo.nothing\n"},
        {"--script missing.lua", "Failed to run script: missing.lua\n"}};
    for (const auto& [arguments, message] : cases) {
        const Outcome outcome = run(arguments);
        EXPECT_EQ(outcome.exitCode, 1) << arguments;
        EXPECT_THAT(outcome.out, StartsWith(message));
    }
    // Without arguments the job function succeeds and prints its help. The blank after each number
    // belongs to the check: "layer_height=0.2 " does not match a value such as 0.25.
    EXPECT_THAT(prepared("").out, AllOf(HasSubstr("output=PATH"), HasSubstr("layer_height=0.2 "),
                                        HasSubstr("layer_height=0.05 ")));
}

// The processor time of a run: a busy machine stretches the wall clock of every run, however many
// are made, but hardly the work that a start does. The wall clock shows only that nothing is waited
// for. Sanitizers slow every start.
TEST_F(CommandLine, TheRunnerStartsQuickly)
{
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the sanitizers' start-up would be measured";
#endif
    constexpr double kLimit = 0.1;  // seconds of processor time
    constexpr double kPatience = 1; // seconds on the wall clock
    // The system adds up this figure over all children that have been waited for, so one run's
    // share is the difference between two readings. `std::system` waits for its shell, which makes
    // the run count by the time it returns.
    const auto processorTime = [] { // of the children that have ended, the shell's too
        rusage usage{};
        getrusage(RUSAGE_CHILDREN, &usage);
        const auto seconds = [](const timeval& time) { return time.tv_sec + time.tv_usec * 1e-6; };
        return seconds(usage.ru_utime) + seconds(usage.ru_stime);
    };
    // Both minima start at their limits, so that five slow runs leave them there and the strict
    // comparisons below fail. The processor time has to come below half of `kLimit`: a best run of
    // 0.04 s passes, one of 0.06 s does not.
    double fastest = kLimit, fastestOnTheWall = kPatience;
    for (int attempt = 0; attempt < 5; ++attempt) {
        const double before = processorTime();
        const auto start = std::chrono::steady_clock::now();
        ASSERT_EQ(run("--function zo.prepare").exitCode, 0);
        fastestOnTheWall = std::min(
            fastestOnTheWall,
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        fastest = std::min(fastest, processorTime() - before);
    }
    EXPECT_LT(fastest, kLimit / 2);
    EXPECT_LT(fastestOnTheWall, kPatience);
}

TEST_F(CommandLine, TheExampleBecomesTheSameJobOnAnyNumberOfThreads)
{
    const Outcome outcome = prepared("--progress " + kPawn + " output=a.gcode");
    EXPECT_THAT(outcome.out,
                AllOf(HasSubstr("Layers:"), HasSubstr("Print time:"), HasSubstr("Material:")));
    EXPECT_THAT(outcome.err, AllOf(HasSubstr("100%"), Not(HasSubstr("Warning"))));
    EXPECT_NEAR(PrintedGcode(directory.read("a.gcode")).top(), 38.9, 0.31);

    // The variable stands directly before the program in the shell command, so it holds for this
    // run alone. The first job ran with whatever number of threads is the default.
    prepared(kPawn + " output=b.gcode", "TP_NUM_THREADS=1");
    // Comparing inside `EXPECT_TRUE` keeps a mismatch from printing two whole G-code files. The
    // other comparisons of complete outputs do the same.
    EXPECT_TRUE(directory.read("a.gcode") == directory.read("b.gcode"));
}

TEST_F(CommandLine, SettingsAreGivenInDisplayUnitsAndModelsAreLaidOut)
{
    // Mesh coordinates are in centimetres, so this is a plate of 10 x 10 x 2 mm that lies 400 mm
    // from the origin and floats 50 mm up. The job has to bring it onto the bed by itself.
    writeMesh("far.stl", meshes::box({40, 40, 5}, {41, 41, 5.2}));
    prepared("far.stl far.stl output=a.gcode layer_height=0.1 layer_height_first=0.1 skirt_loops=0 "
             "sparse_infill_density=100 material=petg temp_bed=77 speed_travel=123");
    // Speeds are given in mm/s and written in mm/min: 123 * 60 = 7380. The bed's 77 comes from the
    // command line, while no argument names the 235, which has to come from the presets.
    const std::string text = directory.read("a.gcode");
    EXPECT_THAT(text, AllOf(HasSubstr("M109 S235"), HasSubstr("M190 S77"), HasSubstr("F7380")));

    const PrintedGcode printed(text);
    // 2 mm in layers of 0.1 mm make 20. Two solid copies of 10 x 10 x 2 mm hold 400 mm³, with 4 %
    // allowed either way. The outermost X values add up to 220 when the pair is centred on 110 mm.
    EXPECT_EQ(printed.layers.size(), 20u);
    EXPECT_NEAR(printed.volume(), 400, 16);
    EXPECT_NEAR(printed.layers.at(1).minX + printed.layers.at(1).maxX, 220, 0.01);
}

TEST_F(CommandLine, AResinPrinterGetsLayerImages)
{
    // A disc of 10 mm radius and 0.5 mm height. Twenty layers are expected, numbered from 0, so
    // `layer-00019.png` is the last and an older `layer-00020.png` would be taken for part of this
    // job if it stayed.
    writeMesh("disc.stl", meshes::cylinder(1, 0.05, 200));
    directory.write("layers/layer-00020.png", "of an earlier job");
    directory.write("layers/notes.txt", "the user's");
    // One digit instead of five: this is not a name that the program gives its images, so the file
    // has to survive.
    directory.write("layers/layer-1.png", "the user's");
    prepared("disc.stl output=layers printer=dlp profile=resin-fine");
    const GreyPng last(directory.read("layers/layer-00019.png"));
    EXPECT_EQ(std::pair(last.width, last.height), std::pair(2560, 1440));
    // The area is counted in pixels. A pixel is 0.05 mm wide, 128 mm over 2560, so the radius of
    // 10 mm spans 200 of them.
    EXPECT_NEAR(last.litArea(), meshes::kPi * 200 * 200, 400);
    EXPECT_FALSE(std::filesystem::exists(directory / "layers/layer-00020.png"));
    EXPECT_EQ(directory.read("layers/notes.txt"), "the user's");
    EXPECT_EQ(directory.read("layers/layer-1.png"), "the user's");
}

// However far the job has got, a killed run leaves the earlier output as it was. A limit on the
// processor time kills it, as it takes the same share of the job on a busy machine.
TEST_F(CommandLine, AKilledRunLeavesTheOldOutput)
{
    writeMesh("ball.stl", meshes::sphere(3, 256));
    writeMesh("tower.stl", meshes::cylinder(3.5, 14, 256));
    directory.write("job.gcode", "old");
    directory.write("layers/layer-00000.png", "old");
    // The count of one also catches new images or partly written files beside the old one, which
    // comparing the old bytes would miss.
    const auto untouched = [&] {
        return directory.read("job.gcode") == "old" &&
               directory.read("layers/layer-00000.png") == "old" &&
               std::distance(std::filesystem::directory_iterator(directory / "layers"), {}) == 1;
    };
    for (const char* job : {"ball.stl output=job.gcode layer_height=0.05 sparse_infill_density=100",
                            "tower.stl output=layers printer=dlp profile=resin-fine"}) {
        for (const char* seconds : {"1", "2"}) {
            // The closing semicolon makes the limits commands of their own, which the same shell
            // then passes on to the program. The first one suppresses core dumps, which could
            // otherwise land in the folder.
            const Outcome outcome =
                prepare(job, std::string("ulimit -c 0; ulimit -t ") + seconds + ";");
            // A shell reports a child that signal n ended as 128 + n; SIGXCPU is 24 on common
            // Linux machines, which gives 152. A job that finishes in time returns 0 and fails
            // here, so the models have to stay heavy enough to need more than two seconds.
            EXPECT_GT(outcome.exitCode, 128) << job << ": not killed after " << seconds << " s";
            EXPECT_TRUE(untouched()) << job << ", killed after " << seconds << " s";
        }
    }
}

// Whatever names the output by: the same name, another spelling, a link either way, or a file that
// the job reads for its printer. A resin job's folder replaces the earlier images in it too, but
// keeps the rest.
TEST_F(CommandLine, AJobNeverWritesOverAFileThatItReads)
{
    namespace fs = std::filesystem;
    writeMesh("spool.stl", meshes::cylinder(1, 1));
    fs::create_symlink("spool.stl", directory / "link.stl");
    fs::create_hard_link(directory / "spool.stl", directory / "hard.stl");
    writeThreeMf(directory / "corner.3mf");
    directory.write("save.lua", R"(
        local Library, Plate = require "Layerdesk/Library", require "Layerdesk/Plate"
        zoDMD.getDocument().setup = Library.defaultSetup()
        Plate.add(Plate.read(arg[1])[1])
        zoDMD.getDocument().save(arg[2]))");
    ASSERT_EQ(run("--script save.lua spool.stl plate.3ld").exitCode, 0);
    directory.write("own.json", R"({"id": "own", "build_volume": {"bed_size": [20, 20, 20]}})");
    directory.write("layers/layer-00000.png", "of an earlier job");
    // This gives the mesh a second name that looks like a layer image, inside a folder that a
    // resin job would clear of such images.
    fs::create_hard_link(directory / "spool.stl", directory / "layers/layer-00001.png");

    // The snapshot comes after the last input is written, and the same one serves all cases, so
    // damage done by one case also shows in those after it.
    const auto inputs = contents();
    const std::string absolute = directory / "spool.stl";
    // The second value is the name expected in the message: the output as it was typed, or, for a
    // folder, the file in it that would be lost. The rows with links need files to be compared by
    // identity, since their paths differ.
    const std::pair<std::string, std::string> cases[] = {
        {"spool.stl output=spool.stl", "spool.stl"},
        {"spool.stl output=./spool.stl", "./spool.stl"},
        {"spool.stl output=layers/../spool.stl", "layers/../spool.stl"},
        {"spool.stl output=" + absolute, absolute},
        {"spool.stl output=link.stl", "link.stl"},
        {"link.stl output=spool.stl", "spool.stl"},
        {"hard.stl output=spool.stl", "spool.stl"},
        {"corner.3mf output=corner.3mf", "corner.3mf"},
        {"plate.3ld output=plate.3ld", "plate.3ld"},
        {"spool.stl printer=own.json output=own.json", "own.json"},
        {"spool.stl printer=dlp output=spool.stl", "spool.stl"},
        {"spool.stl printer=dlp output=layers", "layers/layer-00001.png"}};
    for (const auto& [arguments, name] : cases) {
        const Outcome outcome = prepare(arguments);
        EXPECT_EQ(outcome.exitCode, 1) << arguments;
        EXPECT_EQ(outcome.err,
                  "Error: " + name + " is an input of this job; choose another output\n")
            << arguments;
        // `contents()` resolves links in the names it lists, so `link.stl` normally appears as
        // `spool.stl`. Were the link replaced by a file, it would turn up as an additional name.
        EXPECT_TRUE(contents() == inputs) << arguments;
    }

    // The folder that holds the mesh may take the images, and the mesh stays. No job leaves
    // anything but its output behind.
    fs::remove(directory / "layers/layer-00001.png");
    // From here on jobs succeed and add files, so the snapshot serves only to look up the mesh's
    // old bytes. The hard link had to go first, as the mesh now lies in the output folder under
    // its own names alone.
    prepared("spool.stl output=spool.gcode");
    prepared("spool.stl printer=dlp output=.");
    std::set<std::string> left;
    for (const auto& entry : fs::directory_iterator(directory.path())) {
        if (entry.path().extension() != ".png")
            left.insert(entry.path().filename());
    }
    // The set is sorted, so the expected names must be in byte order too. A temporary file left by
    // any of the runs above would appear here as an extra name. Images are left out of the set,
    // which is why one of them is checked for separately below.
    EXPECT_THAT(left,
                ElementsAre("corner.3mf", "err.txt", "hard.stl", "layers", "link.stl", "out.txt",
                            "own.json", "plate.3ld", "save.lua", "spool.gcode", "spool.stl"));
    EXPECT_TRUE(directory.read("spool.stl") == inputs.at("spool.stl"));
    EXPECT_TRUE(fs::exists(directory / "layer-00009.png"));
}

// However the program came to read a file, no job writes over it: the script that makes the job, a
// mesh that a script reads and puts in the document as it is, and the printer, profile and
// material files that the program ships, chosen by their ids or by default. The program is a copy
// with resources of its own, so that a fault would spoil only the copy.
TEST_F(CommandLine, AJobNeverWritesOverAFileThatTheProgramRead)
{
    namespace fs = std::filesystem;
    // The copy repeats the layout of the build, with `bin`, `lib` and `Resources` side by side.
    // The libraries are merely linked, because no case writes to them, whereas the resources are
    // targets and need real copies.
    const fs::path built = fs::path(VELDTSERVER_PATH).parent_path().parent_path();
    fs::create_directories(directory / "program/bin");
    fs::copy_file(VELDTSERVER_PATH, directory / "program/bin/VeldtServer");
    fs::create_directory_symlink(built / "lib", directory / "program/lib");
    fs::copy(built / "Resources", directory / "program/Resources", fs::copy_options::recursive);
    // `run` and `prepare` use this member, but `start` goes on using the built program, so a case
    // added here must not use `start`.
    program = directory / "program/bin/VeldtServer";
    writeMesh("spool.stl", meshes::cylinder(1, 1));
    directory.write("job.lua", R"(
        local Library, Jobs = require "Layerdesk/Library", require "Layerdesk/Jobs"
        local document = zoDMD.getDocument()
        document.setup = Library.defaultSetup()
        local mesh = require("Layerdesk/Plate").read(arg[1])[1]
        document.addMesh(mesh.name, mesh.mesh)
        Jobs.prepare(arg[2]))");

    const auto inputs = contents();
    // In the script rows the last argument is the output, and `job.lua` is at once the running
    // script and the target. The last row names no material, so `pla.json` has been read only as
    // the default.
    const std::pair<std::string, std::string> cases[] = {
        {"--script job.lua spool.stl job.lua", "job.lua"},
        {"--script job.lua spool.stl ./spool.stl", "./spool.stl"},
        {"spool.stl printer=fdm output=program/Resources/Printers/fdm.json",
         "program/Resources/Printers/fdm.json"},
        {"spool.stl profile=fine output=program/Resources/Profiles/fine.json",
         "program/Resources/Profiles/fine.json"},
        {"spool.stl material=petg output=program/Resources/Materials/petg.json",
         "program/Resources/Materials/petg.json"},
        {"spool.stl output=program/Resources/Materials/pla.json",
         "program/Resources/Materials/pla.json"}};
    for (const auto& [arguments, name] : cases) {
        // An error that passes through a script carries "Exception: " in front, and its end is
        // left open. The file's name still has to come directly after the prefix.
        const bool isScript = arguments.find("--script") == 0;
        const Outcome outcome = isScript ? run(arguments) : prepare(arguments);
        EXPECT_EQ(outcome.exitCode, 1) << arguments;
        EXPECT_THAT(outcome.err,
                    StartsWith(std::string("Error: ") + (isScript ? "Exception: " : "") + name +
                               " is an input of this job; choose another output\n"))
            << arguments;
        // The snapshot covers the copied program and its resources, but not the linked libraries,
        // as the directory walk does not follow links to folders.
        EXPECT_TRUE(contents() == inputs) << arguments;
    }

    // The program may read its own output back and replace it, as a script that makes two jobs to
    // the same place does.
    directory.write("twice.lua", R"(
        local Library, Plate, Jobs = require "Layerdesk/Library", require "Layerdesk/Plate", require "Layerdesk/Jobs"
        zoDMD.getDocument().setup = Library.defaultSetup()
        Plate.add(Plate.read(arg[1])[1])
        Jobs.prepare(arg[2]).saveCopy(arg[3])
        assert(zoSRV.readFile(arg[2]) == zoSRV.readFile(arg[3]))
        Jobs.prepare(arg[2]).saveCopy(arg[3]))");
    const Outcome twice = run("--script twice.lua spool.stl job.gcode copy.gcode");
    EXPECT_EQ(twice.exitCode, 0) << twice.err;
    EXPECT_TRUE(directory.read("job.gcode") == directory.read("copy.gcode"));
}

// One SIGTERM or SIGINT ends a job at once in any stage: what it had begun is cleared away, the old
// output stays as it was, and the program ends by the signal, as a program that the signal ended
// would.
TEST_F(CommandLine, OneStopEndsAJobAtOnceInAnyStageAndLeavesTheOldOutput)
{
    namespace fs = std::filesystem;
    constexpr double kPromptness = 0.5; // s
    writeMesh("ball.stl", meshes::sphere(3, 512));
    writeMesh("tower.stl", meshes::cylinder(3.5, 14, 256));
    directory.write("job.gcode", "old");
    directory.write("layers/layer-00000.png", "old");
    const auto before = contents();
    const auto scraps = [&] {
        std::vector<std::string> found;
        for (const auto& entry : fs::recursive_directory_iterator(directory.path())) {
            if (isHidden(entry))
                found.push_back(entry.path().filename());
        }
        return found;
    };
    // These go to the program without a shell, one string for each argument and without quotes.
    // The table below holds references to both lists, so they must outlive it.
    const std::vector<std::string> filament{"ball.stl", "output=job.gcode", "supports=tree",
                                            "sparse_infill_density=100"};
    const std::vector<std::string> resin{"tower.stl", "output=layers", "printer=dlp",
                                         "profile=resin-fine"};
    const struct {
        const std::vector<std::string>& job;
        const char* stage; // its caption
        int signal;
    } stops[] = {{filament, "Reading", SIGTERM},
                 {filament, "Supporting", SIGINT},
                 {filament, "Planning toolpaths", SIGTERM},
                 {resin, "Slicing", SIGINT},
                 {resin, "Drawing layers", SIGTERM}};
    // `--progress` is needed because the captions on standard error are the sign that a stage has
    // begun. Stages that pass too quickly could be over before the signal arrives, hence the fine
    // meshes and the solid infill.
    for (const auto& [job, stage, signal] : stops) {
        std::vector<std::string> arguments{"--progress", "--function", "zo.prepare"};
        arguments.insert(arguments.end(), job.begin(), job.end());
        const pid_t child = start(arguments);
        ASSERT_TRUE(waitForError(child, stage)) << stage << '\n' << directory.read("err.txt");
        const Stopped stopped = stop(child, signal);

        // An ordinary exit with a code such as 143 does not count: the program has to end by the
        // very signal it was sent. A program that hangs is killed by `stop` with SIGKILL and fails
        // here too.
        EXPECT_TRUE(WIFSIGNALED(stopped.status) && WTERMSIG(stopped.status) == signal)
            << stage << ' ' << stopped.status;
        EXPECT_LT(stopped.seconds, kPromptness) << stage;
        EXPECT_THAT(directory.read("out.txt"), Not(HasSubstr("Wrote"))) << stage;
        EXPECT_THAT(scraps(), ElementsAre()) << stage;
        EXPECT_TRUE(contents() == before) << stage;
    }
}

// Waiting on input, or in a loop of its own, a script ends at one stop.
TEST_F(CommandLine, OneStopEndsAScriptWhereverItStands)
{
    constexpr double kPromptness = 0.5; // s
    directory.write("wait.lua", "io.stderr:write('started\\n') io.read('l')");
    directory.write("loop.lua", "io.stderr:write('started\\n') while true do end");
    for (const char* script : {"wait.lua", "loop.lua"}) {
        for (const int signal : {SIGTERM, SIGINT}) {
            int input[2];
            // The test keeps the writing end open until the program has ended; closed earlier, it
            // would give `wait.lua` an end of file and the script would finish by itself. With
            // O_CLOEXEC the program inherits neither end, except for the copy that `dup2` puts on
            // its standard input.
            ASSERT_EQ(pipe2(input, O_CLOEXEC), 0);
            const pid_t child = start({"--script", script}, input[0]);
            close(input[0]);
            ASSERT_TRUE(waitForError(child, "started")) << script;
            const Stopped stopped = stop(child, signal);
            close(input[1]);

            EXPECT_TRUE(WIFSIGNALED(stopped.status) && WTERMSIG(stopped.status) == signal)
                << script << ' ' << stopped.status;
            EXPECT_LT(stopped.seconds, kPromptness) << script;
        }
    }
}

TEST_F(CommandLine, AScriptSavesADocumentThatGivesTheSameJob)
{
    // The script duplicates the mesh and takes that back before saving. If the undone copy were
    // saved, the document would print two pawns and differ from the job made directly from the
    // mesh.
    directory.write("save.lua", R"(
        local Library, Plate = require "Layerdesk/Library", require "Layerdesk/Plate"
        local document, meshFile = zoDMD.getDocument(), ...
        document.setup = Library.setup(Library.resolve("printer", "fdm"), Library.resolve("profile", "draft"))
        Plate.add(Plate.read(meshFile)[1])
        document.duplicateMesh(document.meshes()[1])
        document.undo()
        document.save(arg[2]))");
    ASSERT_EQ(run("--script save.lua " + kPawn + " pawn.3ld").err, "");
    prepared("pawn.3ld output=a.gcode");
    prepared(kPawn + " output=b.gcode profile=draft");
    EXPECT_TRUE(directory.read("a.gcode") == directory.read("b.gcode"));
}

// Before a printer is chosen the document holds none, and is printed as a new one would be.
TEST_F(CommandLine, ADocumentSavedWithoutAPrinterGivesTheDefaultJob)
{
    // Unlike the script above, this one assigns no setup before saving.
    directory.write("save.lua", R"(
        local Plate = require "Layerdesk/Plate"
        local document, meshFile = zoDMD.getDocument(), ...
        Plate.add(Plate.read(meshFile)[1])
        document.save(arg[2]))");
    ASSERT_EQ(run("--script save.lua " + kPawn + " pawn.3ld").err, "");
    prepared("pawn.3ld output=a.gcode");
    prepared(kPawn + " output=b.gcode");
    EXPECT_TRUE(directory.read("a.gcode") == directory.read("b.gcode"));
}

TEST_F(CommandLine, AFailureIsOneLineAndLeavesTheOldOutput)
{
    writeMesh("cube.stl", meshes::cube());
    // The resin printer refuses this mesh alone, the default printer refuses two of them.
    // `flat.stl` is a hundredth of a millimetre high, and the first 200 bytes of `cube.stl` end
    // well before its twelve triangles do.
    writeMesh("large.stl", meshes::cube(15));
    writeMesh("flat.stl", meshes::box({0, 0, 0}, {1, 1, 0.001}));
    directory.write("cut.stl", directory.read("cube.stl").substr(0, 200));
    directory.write("bad.3ld", "not a document");
    directory.write("bad.json", "{");
    directory.write("thick.json", R"({"id": "thick", "layer_height": 3})");
    writeBomb(directory / "bomb.3mf");
    directory.write("job", "old");

    const std::pair<const char*, const char*> cases[] = {
        {"missing.stl", "missing.stl"},
        {"bomb.3mf", "bomb.3mf: \"/3D/3dmodel.model\" claims to unpack"},
        {"cut.stl", "cut.stl"},
        {"bad.3ld", "bad.3ld"},
        {"", "No mesh file"},
        {"cube.stl output=", "No output"},
        {"cube.stl colour=red", "Unknown name \"colour\""},
        {"cube.stl printer=laser", "Unknown printer \"laser\""},
        {"cube.stl profile=bad.json", "bad.json"},
        {"cube.stl profile=thick.json", "layer_height must be a number from 0.01 to 0.6 mm"},
        {"cube.stl num_perimeters=1.5", "num_perimeters must be a whole number"},
        {"cube.stl raft_enabled=perhaps", "true or false"},
        {"cube.stl printer=dlp num_perimeters=1", "not a setting of this printer"},
        {"cube.stl printer=dlp", "Not a directory"},
        {"large.stl printer=dlp", "does not fit"},
        {"large.stl large.stl", "do not fit"},
        {"flat.stl", "slices to nothing"},
        {"cube.stl output=nowhere/job", "nowhere/job"},
        {"cube.stl output=/dev/full", "No space left"}};
    for (const auto& [arguments, cause] : cases) {
        // `output=job` comes first so that a case can override it with an `output=` of its own.
        // Since `job` is a file, the resin job that needs a folder there fails with "Not a
        // directory".
        const Outcome outcome = prepare(std::string("output=job ") + arguments);
        EXPECT_EQ(outcome.exitCode, 1) << arguments;
        EXPECT_THAT(outcome.err,
                    AllOf(StartsWith("Error: "), HasSubstr(cause), Not(HasSubstr(".lua"))));
        // The first line break has to be the last character, so the message is exactly one line.
        // Empty output would pass this comparison, as both sides wrap to the same value; the
        // "Error: " check above catches that.
        EXPECT_EQ(outcome.err.find('\n'), outcome.err.size() - 1) << outcome.err;
    }
    // The limit allows files of a few kilobytes. Exceeding it raises SIGXFSZ, whose default action
    // would end the program without a word, so the write itself has to fail for a message to
    // appear.
    EXPECT_THAT(prepare("cube.stl output=job", "ulimit -f 8;").err, HasSubstr("too large"));
    EXPECT_EQ(directory.read("job"), "old");
}

TEST_F(CommandLine, MeshesAreRepairedUnlessToldNot)
{
    const auto block = meshes::box({-1, -1, 0}, {1, 1, 0.4});
    const auto small = meshes::box({-0.3, 1.5, 0}, {0.3, 2.1, 0.4});
    writeMesh("sound.stl", meshes::joined({block, small}));
    // All triangles of the block but the first face inwards. Making the odd one agree with its
    // neighbours leaves the whole block inside out, so the repair also has to turn the body round.
    writeMesh("miswound.stl",
              meshes::joined({meshes::withFirstTriangleFlipped(meshes::insideOut(block)), small}));
    writeMesh("inverted.stl", meshes::joined({block, meshes::insideOut(small)}));
    prepared("sound.stl output=a.gcode");
    // What the sound mesh uses is the measure for both faulty ones, which describe the same two
    // blocks.
    const double filament = PrintedGcode(directory.read("a.gcode")).filament;

    for (const std::string name : {"miswound", "inverted"}) {
        const Outcome repaired = prepared(name + ".stl output=b.gcode");
        EXPECT_EQ(repaired.err, "") << name;
        EXPECT_NEAR(PrintedGcode(directory.read("b.gcode")).filament, filament, 0.5) << name;

        // Without repair the job still succeeds, with a warning. The loss of more than 10 in
        // filament shows that the faults do change the print, without which the match after repair
        // would prove little.
        const Outcome left = prepared(name + ".stl output=c.gcode repair=false");
        EXPECT_THAT(left.err, HasSubstr(name + " needs repair"));
        EXPECT_THAT(left.out, Not(HasSubstr("Repaired")));
        EXPECT_LT(PrintedGcode(directory.read("c.gcode")).filament, filament - 10) << name;
    }
    EXPECT_THAT(
        prepared("miswound.stl output=b.gcode").out,
        HasSubstr("\n  Repaired:    miswound: triangles facing against their neighbours\n"));
    EXPECT_THAT(prepared("inverted.stl output=b.gcode").out,
                HasSubstr("\n  Repaired:    inverted: a body inside out\n"));
}

TEST_F(CommandLine, AMeshThatRepairCannotCloseIsWarnedAbout)
{
    // With one triangle gone the cube has a hole. The job is expected to succeed all the same and
    // to warn, whether or not repair was tried, and not to claim a repair.
    writeMesh("open.stl", meshes::withoutFirstTriangle(meshes::cube()));
    const Outcome repaired = prepared("open.stl output=a.gcode");
    EXPECT_THAT(repaired.err, HasSubstr("open is still not a closed"));
    EXPECT_THAT(repaired.out, Not(HasSubstr("Repaired")));
    EXPECT_THAT(prepared("open.stl output=a.gcode repair=false").err,
                HasSubstr("open needs repair"));
}

TEST_F(CommandLine, OneModelIsTurnedWhereOnlyThatMakesItFit)
{
    // As it lies, the 10 cm side exceeds the plate's 7.2 cm; after a quarter turn 10 x 6 cm fits
    // into 12.8 x 7.2 cm.
    writeMesh("long.stl", meshes::box({0, 0, 0}, {6, 10, 0.1})); // the plate is 12.8 x 7.2 cm
    prepared("long.stl output=layers printer=dlp");
    const GreyPng layer(directory.read("layers/layer-00000.png"));
    // A pixel's width in centimetres turns the lit pixels into cm²: 6 x 10 = 60, within 1 %. A
    // model cut off at the edge of the plate would reach no more than 6 x 7.2 = 43.2.
    const double pixel = 12.8 / layer.width;
    EXPECT_NEAR(layer.litArea() * pixel * pixel, 60, 0.6);
}
