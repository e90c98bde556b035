/*
 * Forks a child that runs the server program on one job inside a fresh temporary directory. The
 * parent then combines its own stopwatch, the kernel's resource usage for that child and the
 * figures in the report file the child leaves behind.
 */
#include "Benchmark/Measure.h"

#include "Keel/OS/StopWatch.h"
#include "Support/TemporaryDirectory.h"

#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Called in the child between fork and execl: the affinity mask survives execl and passes to the
// threads started later, while the parent keeps its own.
void keepToOneCore()
{
    cpu_set_t cores;
    CPU_ZERO(&cores);
    CPU_SET(sched_getcpu(), &cores);
    sched_setaffinity(0, sizeof cores, &cores);
}

} // namespace

Measurement measure(const JobCase& job, bool oneCore)
{
    const TemporaryDirectory directory;
    // Made absolute before the child changes its directory, where a relative path would lead
    // nowhere.
    const std::string meshFile = std::filesystem::absolute(job.meshFile);
    hyOS::StopWatch watch;
    watch.start();
    const pid_t child = fork();
    if (child == 0) {
        if (oneCore)
            keepToOneCore();
        if (chdir(directory.path().c_str()) == 0) {
            execl(VELDTSERVER_PATH, "VeldtServer", "--script", STAGES_SCRIPT, meshFile.c_str(),
                  job.printer.c_str(), job.supports.c_str(), "job", "report", nullptr);
        }
        // Reached only when chdir or execl fails. _exit skips the exit handlers and stdio buffers
        // copied from the parent, and the nonzero status makes the parent throw.
        _exit(EXIT_FAILURE);
    }

    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) < 0 || status != 0)
        throw std::runtime_error("The job failed: " + job.meshFile);

    Measurement measurement;
    measurement.wallTime = watch.stop();
    const auto seconds = [](const timeval& time) {
        return double(time.tv_sec) + 1e-6 * time.tv_usec;
    };
    measurement.processorTime = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    std::istringstream report(directory.read("report"));
    for (double& stage : measurement.stages)
        report >> stage;
    report >> measurement.peakMemory;
    return measurement;
}
