// Prints what whole jobs cost, on all cores and on one: Benchmark [--once] [MESH...]

#include "Benchmark/Measure.h"
#include "Benchmark/Shapes.h"
#include "Prepare/Failure.h"
#include "Prepare/MeshFiles/MeshFile.h"
#include "Support/TemporaryDirectory.h"

#include <algorithm>
#include <cstdio>

namespace {

// Adds four jobs for the mesh: fdm and dlp, each without supports and with tree supports.
void addEveryKind(const std::string& meshFile, std::vector<JobCase>& jobs)
{
    for (const char* printer : {"fdm", "dlp"}) {
        for (const char* supports : {"none", "tree"})
            jobs.push_back({meshFile, printer, supports});
    }
}

// The jobs hold only paths into the directory, so it must outlive them. The families give 13 jobs,
// the detailed ball 1 and the last ball 4: 18 jobs, which at three runs on both core settings make
// 108 child processes.
std::vector<JobCase> ownJobs(const TemporaryDirectory& directory)
{
    const auto write = [&](const std::string& name, const meshes::MeshRef& mesh) {
        const std::string file = directory / (name + ".stl");
        zoPRP::throwIfFailed(zoPRP::writeStlFile(file, {{mesh, {}}}));
        return file;
    };
    const struct {
        const char* unit;
        meshes::MeshRef (*make)(int);
        std::vector<int> counts;
    } families[] = {{"triangles", shapes::knobblyBall, {4000, 40000, 400000}},
                    {"layers", shapes::tower, {10, 100, 1000}},
                    {"holes", shapes::perforatedPlate, {100, 400, 1024, 2500}},
                    {"islands", shapes::posts, {1, 10, 100}}};

    std::vector<JobCase> jobs;
    for (const auto& [unit, make, counts] : families) {
        // The file name doubles as the label in the table: a tower of 100 becomes "100
        // layers.stl", and printTable shows its stem.
        for (int count : counts)
            jobs.push_back({write(std::to_string(count) + " " + unit, make(count)), "fdm", "none"});
    }
    jobs.push_back({write("detailed", shapes::detailedBall()), "fdm", "none"});
    addEveryKind(write("ball", shapes::knobblyBall(80000)), jobs);
    return jobs;
}

// Needs at least one run, since an empty list has no middle. The runs are ranked by wall time and
// the middle one is returned whole, so its processor, memory and stage figures belong together but
// are not medians themselves. Three runs give index 1, a single run index 0.
Measurement medianOf(int runs, const JobCase& job, bool oneCore)
{
    std::vector<Measurement> measurements;
    for (int run = 0; run < runs; ++run)
        measurements.push_back(measure(job, oneCore));
    std::sort(measurements.begin(), measurements.end(),
              [](const auto& a, const auto& b) { return a.wallTime < b.wallTime; });
    return measurements[runs / 2];
}

void printTable(const std::vector<JobCase>& jobs, int runs)
{
    std::printf("%-18s %-7s %-8s %5s %7s %7s %6s |%7s %7s %8s %9s %7s\n", "model", "printer",
                "supports", "cores", "wall s", "cpu s", "MiB", "read", "slice", "supports",
                "toolpaths", "write");
    for (const JobCase& job : jobs) {
        for (bool oneCore : {false, true}) {
            // The names bind by position to the members of Measurement. Reordering its three
            // doubles would still compile and put figures under the wrong headings.
            const auto [wall, processor, memory, stages] = medianOf(runs, job, oneCore);
            std::printf("%-18s %-7s %-8s %5s %7.3f %7.3f %6.0f |%7.3f %7.3f %8.3f %9.3f %7.3f\n",
                        std::filesystem::path(job.meshFile).stem().c_str(), job.printer.c_str(),
                        job.supports.c_str(), oneCore ? "one" : "all", wall, processor, memory,
                        stages[0], stages[1], stages[2], stages[3], stages[4]);
            // Shows each row as soon as it is measured, even when the output goes to a pipe or a
            // file.
            std::fflush(stdout);
        }
    }
    std::printf("For a resin printer, \"toolpaths\" is drawing and saving the layer images.\n");
}

} // namespace

int main(int argc, char* argv[])
try {
    int runs = 3;
    std::vector<JobCase> jobs;
    for (const std::string& argument : std::vector<std::string>(argv + 1, argv + argc)) {
        // The option may stand before, between or after the meshes, as nothing is measured until
        // all arguments are read.
        if (argument == "--once")
            runs = 1;
        else
            addEveryKind(argument, jobs);
    }
    // Stays in scope while printTable runs, because the child processes read the meshes that
    // ownJobs writes here.
    const TemporaryDirectory directory;
    printTable(jobs.empty() ? ownJobs(directory) : jobs, runs);
} catch (const std::exception& exception) {
    // One failed job ends the whole benchmark here; the rows already printed remain.
    std::fprintf(stderr, "%s\n", exception.what());
    return EXIT_FAILURE;
}
