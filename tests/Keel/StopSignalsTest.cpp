#include "Keel/OS/StopSignals.h"

#include "Keel/OS/AtomicFile.h"
#include "Support/TemporaryDirectory.h"

#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

using namespace hyOS;
using namespace testing;
namespace fs = std::filesystem;

namespace {

// The status of a child process that runs `body`, which exits 0 when all went as it should.
template <class Body>
int statusOfChild(Body body)
{
    const pid_t child = fork();
    if (child == 0) {
        body();
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

bool endedBy(int status, int signal)
{
    return WIFSIGNALED(status) && WTERMSIG(status) == signal;
}

std::vector<std::string> namesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        names.push_back(fs::relative(entry.path(), folder));
    std::sort(names.begin(), names.end());
    return names;
}

// Waits on a pipe that nobody writes to, as a program that waits on input does.
[[noreturn]] void waitForever()
{
    int ends[2];
    char byte;
    if (pipe(ends) == 0) [[maybe_unused]]
        const auto ignored = read(ends[0], &byte, 1);
    _exit(1);
}

Filename makeFolder(const fs::path& path)
{
    fs::create_directory(path);
    std::ofstream(path / "part") << "begun";
    return path.native();
}

} // namespace

// Whatever the program is waiting on, the stop removes what writers had begun, leaves the old
// output, and ends the program by its own signal; the programs that it starts get the signals'
// usual actions.
TEST(StopSignals, OneStopRemovesWhatWasBegunAndEndsTheProgramByTheSignal)
{
    for (const int signal : {SIGTERM, SIGINT}) {
        const TemporaryDirectory directory;
        directory.write("job", "old");
        const int status = statusOfChild([&] {
            stopOnSignals();
            AtomicFile file(directory / "job");
            file.write("new");
            const StagedPath folder([&] { return makeFolder(directory / ".unpacked"); });
            if (namesIn(directory.path()).size() != 4)
                _exit(2);
            const int shell = std::system("kill -TERM $$; exit 3");
            if (!endedBy(shell, SIGTERM))
                _exit(3);
            kill(getpid(), signal);
            waitForever();
        });
        EXPECT_TRUE(endedBy(status, signal)) << status;
        EXPECT_THAT(namesIn(directory.path()), ElementsAre("job"));
        EXPECT_EQ(directory.read("job"), "old");
    }
}

// A stop that comes while a writer puts its work in place waits for it, and then finds the new
// output in place and nothing to remove. A run that ends with that output then ends by itself.
TEST(StopSignals, AStopDuringACommitComesAfterIt)
{
    constexpr auto kStopsWay = std::chrono::milliseconds(50); // for the stop to reach the lock
    const struct {
        StagedPath::Role role;
        bool endsWithOutput;
        bool endsByTheSignal;
    } cases[] = {{StagedPath::Role::Part, false, true},
                 {StagedPath::Role::Output, false, true},
                 {StagedPath::Role::Part, true, true},
                 {StagedPath::Role::Output, true, false}};
    for (const auto& [role, endsWithOutput, endsByTheSignal] : cases) {
        const TemporaryDirectory directory;
        directory.write("job", "old");
        const int status = statusOfChild([&, role = role, endsWithOutput = endsWithOutput] {
            stopOnSignals();
            if (endsWithOutput)
                endRunWithItsOutput();
            const fs::path working = directory / ".job.tmp";
            const StagedPath staged(
                [&] {
                    std::ofstream(working) << "new";
                    return Filename(working.native());
                },
                role);
            staged.commit([&] {
                kill(getpid(), SIGTERM);
                std::this_thread::sleep_for(kStopsWay);
                return !fileRename(working.native(), directory / "job");
            });
            // The stop has been heard once the signal's own action is back.
            struct sigaction action {};
            for (int tries = 0; tries < 10'000; ++tries) {
                sigaction(SIGTERM, nullptr, &action);
                if (action.sa_handler == SIG_DFL)
                    _exit(0);
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            _exit(4);
        });
        EXPECT_TRUE(endsByTheSignal ? endedBy(status, SIGTERM)
                                    : WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << status;
        EXPECT_THAT(namesIn(directory.path()), ElementsAre("job"));
        EXPECT_EQ(directory.read("job"), "new");
    }
}
