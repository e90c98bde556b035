// Whole jobs of odd geometry, and of every profile setting at both ends of its range, as a user
// starts them: each ends in a job that was written whole or in a one-line error, and none hangs.

#include "Prepare/MeshFiles/MeshFile.h"
#include "Support/Meshes.h"
#include "Support/TemporaryDirectory.h"

#include <gmock/gmock.h>
#include <sys/wait.h>

#include <atomic>
#include <regex>
#include <thread>

using namespace testing;

namespace {

struct Job {
    std::string arguments;
    bool resin = false;
};

struct HostileJobs : Test {
    // Runs the jobs a few at a time, each in a folder of its own, and checks how each ended.
    void expectResultsOrClearErrors(const std::vector<Job>& jobs)
    {
        std::vector<int> exitCodes(jobs.size());
        std::atomic<size_t> next{0};
        const auto work = [&] {
            for (size_t job; (job = next++) < jobs.size();)
                exitCodes[job] = run(job, jobs[job].arguments + " output=" + output(jobs[job]));
        };
        std::vector<std::thread> workers;
        for (int worker = 0; worker < kParallelJobs; ++worker)
            workers.emplace_back(work);
        for (std::thread& worker : workers)
            worker.join();
        for (size_t job = 0; job < jobs.size(); ++job)
            expectResultOrClearError(job, jobs[job], exitCodes[job]);
    }

    // The settings of the usage text, each with the values at the ends of its range.
    std::vector<std::pair<std::string, std::vector<std::string>>>
    settingsOf(const std::string& technology)
    {
        EXPECT_EQ(run(0, ""), 0);
        const std::string usage = directory.read("0/out.txt");
        const size_t from = usage.find("Settings of " + technology);
        const size_t to = usage.find("\nSettings of", from + 1);
        const std::string section = usage.substr(from, to == std::string::npos ? to : to - from);

        std::vector<std::pair<std::string, std::vector<std::string>>> settings;
        const std::regex line(R"(\n  (\w+)=\S*\s+(.*))");
        const std::regex range(R"(from (\S+) to (\S+))");
        for (std::sregex_iterator match(section.begin(), section.end(), line), end; match != end;
             ++match) {
            const std::string name = (*match)[1], rule = (*match)[2];
            std::smatch ends;
            std::vector<std::string> values;
            if (rule == "a text") {
                values = {"''", R"('G1 X-1e9 ; {} %s\')"};
            } else if (rule == "true or false") {
                values = {"true", "false"};
            } else if (std::regex_search(rule, ends, range)) {
                values = {ends[1], ends[2]};
            } else if (rule.rfind("one of ", 0) == 0) {
                std::istringstream choices(rule.substr(7));
                for (std::string choice; std::getline(choices >> std::ws, choice, ',');)
                    values.push_back(choice);
            }
            EXPECT_FALSE(values.empty()) << "no values for " << name << ": " << rule;
            settings.emplace_back(name, values);
        }
        EXPECT_GT(settings.size(), 10u) << technology;
        return settings;
    }

    void writeMesh(const std::string& name, const meshes::MeshRef& mesh) const
    {
        ASSERT_FALSE(zoPRP::writeStlFile(directory / name, {{mesh, {}}}));
    }

    TemporaryDirectory directory;

    // In the folder "<job>", which it makes; the exit code, where 124 is a hang and -1 a crash.
    int run(size_t job, const std::string& arguments) const
    {
        const std::string folder = directory / std::to_string(job);
        std::filesystem::create_directories(folder);
        const std::string command =
            "cd '" + folder + "' && unset DISPLAY && timeout " + std::to_string(kHangSeconds) +
            " '" + VELDTSERVER_PATH "' --function zo.prepare " + arguments + " >out.txt 2>err.txt";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    static constexpr int kParallelJobs = 4;
    // Far beyond the slowest of these jobs, even under the sanitizers on a busy machine.
    static constexpr int kHangSeconds = 300;

    static std::string output(const Job& job) { return job.resin ? "layers" : "job.gcode"; }

    void expectResultOrClearError(size_t index, const Job& job, int exitCode) const
    {
        SCOPED_TRACE(job.arguments);
        const std::string folder = std::to_string(index) + "/";
        const std::string out = directory.read(folder + "out.txt");
        const std::string err = directory.read(folder + "err.txt");
        const bool written = std::filesystem::exists(directory / (folder + output(job)));
        if (exitCode == 0) {
            EXPECT_THAT(out, HasSubstr("Wrote " + output(job)));
            ASSERT_TRUE(written);
            // Whole: a G-code file ends in the frame of its closing block, and a folder of layer
            // images holds as many as the summary counts.
            if (!job.resin) {
                EXPECT_THAT(directory.read(folder + output(job)),
                            EndsWith("\n; --------------------------------\n"));
            } else {
                std::smatch layers;
                ASSERT_TRUE(std::regex_search(out, layers, std::regex(R"(Layers: +(\d+))")));
                const auto images = std::distance(
                    std::filesystem::directory_iterator(directory / (folder + output(job))), {});
                EXPECT_EQ(std::to_string(images), layers[1].str());
            }
        } else {
            EXPECT_EQ(exitCode, 1) << "124 is a hang, and others a crash";
            EXPECT_FALSE(written) << "a failed job left its output";
            EXPECT_THAT(err, ContainsRegex("^(Warning: [^\n]*\n)*Error: [^\n]+\n$"));
        }
        EXPECT_THAT(err, Not(AnyOf(HasSubstr("Sanitizer"), HasSubstr("runtime error"))));
    }
};

// An overhang, a hole, a thin fin and a floating block: a small closed part that most settings have
// a say in. It is low, since the thinnest layers make the most of them.
meshes::MeshRef testPiece()
{
    using namespace meshes;
    const std::vector<Point2> capOnAStem = {{0, 0},   {0.3, 0}, {0.3, 0.3},
                                            {1, 0.3}, {1, 0.4}, {0, 0.4}};
    return joined({revolve(capOnAStem, 24),
                   moved(revolve({{0.3, 0}, {0.6, 0}, {0.6, 0.3}, {0.3, 0.3}}, 48), 2.5, 0, 0),
                   box({1.3, -1, 0}, {1.38, 1, 0.4}), box({-1.5, -0.5, 0.2}, {-1.2, 0.5, 0.4})});
}

} // namespace

TEST_F(HostileJobs, EverySettingAtBothEndsOfItsRange)
{
    writeMesh("piece.stl", testPiece());
    std::vector<Job> jobs;
    for (const bool resin : {false, true}) {
        for (const auto& [name, values] : settingsOf(resin ? "resin" : "filament")) {
            // Supports take the most time, and only their own settings change them.
            const bool supported = name.find("support") != std::string::npos;
            for (const std::string& value : values) {
                jobs.push_back({"../piece.stl printer=" + std::string(resin ? "dlp" : "fdm") +
                                    (supported ? " supports=tree " : " ") + name + "=" + value,
                                resin});
            }
        }
    }
    expectResultsOrClearErrors(jobs);
}

TEST_F(HostileJobs, OddGeometry)
{
    using namespace meshes;
    zoWFT::MeshBuilder flat;
    addQuad(flat, {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0});
    std::vector<MeshRef> islands;
    for (int row = 0; row < 50; ++row) {
        for (int column = 0; column < 50; ++column) {
            const double x = row * 0.1, y = column * 0.1;
            islands.push_back(box({x, y, 0}, {x + 0.05, y + 0.05, 0.3}));
        }
    }
    const std::pair<const char*, MeshRef> shapes[] = {
        {"sliver", box({0, 0, 0}, {2, 1e-5, 1})},
        {"needle", cylinder(1e-4, 2, 3)},
        {"zero height", box({0, 0, 0}, {1, 1, 0})},
        {"flat", flat.build()},
        {"coincident", joined({cube(), cube()})},
        {"crossing", joined({cube(), moved(cube(), 0.5, 0.5, 0.5)})},
        {"inside-out", insideOut(sphere(0.5, 24))},
        {"islands", joined(islands)},
        {"floating", moved(cube(0.5), 0, 0, 3)},
        {"too-large", box({0, 0, 0}, {25, 1, 1})},
        {"tiny", cube(1e-4)},
        {"tall", box({0, 0, 0}, {0.05, 0.05, 20})}};
    std::vector<Job> jobs;
    for (const auto& [name, mesh] : shapes) {
        writeMesh(name + std::string(".stl"), mesh);
        for (const bool resin : {false, true}) {
            for (const char* options : {"supports=none", "supports=tree", "supports=posts",
                                        "supports=tree repair=true"}) {
                jobs.push_back({std::string("../") + name +
                                    ".stl printer=" + (resin ? "dlp " : "fdm ") + options,
                                resin});
            }
        }
    }
    expectResultsOrClearErrors(jobs);
}

TEST_F(HostileJobs, ABedTooLargeToLayFillsOnIsRefused)
{
    writeMesh("cube.stl", meshes::cube());
    directory.write("0/huge.json", R"({"id": "huge", "technology": "FDM",
        "printer_capabilities": {"nozzle_retraction_length": 0.1, "z_speed_max": 0.5,
                                 "e_speed_max": 4, "bed_temp_max": 110},
        "build_volume": {"bed_size": [1e30, 1e30, 25], "bed_offset": [0, 0, 0],
                         "home_position": [0, 0, 0], "park_position": [0, 0, 0]}})");
    EXPECT_EQ(run(0, "../cube.stl printer=huge.json output=job.gcode"), 1);
    EXPECT_EQ(directory.read("0/err.txt"),
              "Error: The printer type's \"bed_size\" is larger than 10 m\n");
    EXPECT_FALSE(std::filesystem::exists(directory / "0/job.gcode"));
}
