// Runs the built VeldtServer as a user would, in a folder of the test's own and without a display.
#pragma once

#include "Prepare/MeshFiles/MeshFile.h"
#include "Support/Meshes.h"
#include "Support/TemporaryDirectory.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <map>
#include <thread>

struct CommandLine : testing::Test {
    struct Outcome {
        int exitCode;
        std::string out;
        std::string err;
    };

    // `before` is shell text that goes in front of the program, such as a variable or a limit.
    Outcome run(const std::string& arguments, const std::string& before = {}) const
    {
        const std::string command = "cd '" + directory.path() + "' && unset DISPLAY && " + before +
                                    " '" + program + "' " + arguments + " >out.txt 2>err.txt";
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, directory.read("out.txt"),
                directory.read("err.txt")};
    }

    Outcome prepare(const std::string& arguments, const std::string& before = {}) const
    {
        return run("--function zo.prepare " + arguments, before);
    }

    // For runs that have to succeed.
    Outcome prepared(const std::string& arguments, const std::string& before = {}) const
    {
        Outcome outcome = prepare(arguments, before);
        EXPECT_EQ(outcome.exitCode, 0) << arguments << '\n' << outcome.err;
        return outcome;
    }

    void writeMesh(const std::string& name, meshes::MeshRef mesh) const
    {
        ASSERT_FALSE(zoPRP::writeStlFile(directory / name, {{mesh, {}}}));
    }

    // Starts the program without a shell, so that a signal reaches it and not the shell. It reads
    // from `input` when that is given.
    pid_t start(std::vector<std::string> arguments, int input = -1) const
    {
        arguments.insert(arguments.begin(), VELDTSERVER_PATH);
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        const std::string out = directory / "out.txt", err = directory / "err.txt";
        const pid_t child = fork();
        if (child == 0) {
            const int outFile = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int errFile = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (chdir(directory.path().c_str()) == 0 && dup2(outFile, 1) >= 0 &&
                dup2(errFile, 2) >= 0 && (input < 0 || dup2(input, 0) >= 0) &&
                unsetenv("DISPLAY") == 0)
                execv(argv[0], argv.data());
            _exit(127);
        }
        return child;
    }

    struct Stopped {
        int status;
        double seconds; // from the signal to the end
    };

    // Sends the signal, and waits for the end; a program that does not end is killed after a while.
    static Stopped stop(pid_t child, int signal)
    {
        constexpr auto kPatience = std::chrono::seconds(20);
        const auto sent = std::chrono::steady_clock::now();
        kill(child, signal);
        int status = 0;
        while (waitpid(child, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() - sent > kPatience)
                kill(child, SIGKILL);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return {status,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - sent).count()};
    }

    // Waits until the program has written `text` to its standard error, or has ended.
    bool waitForError(pid_t child, const std::string& text) const
    {
        constexpr auto kPatience = std::chrono::minutes(2);
        const auto start = std::chrono::steady_clock::now();
        const auto written = [&] {
            const bool exists = std::filesystem::exists(directory / "err.txt");
            return exists && directory.read("err.txt").find(text) != std::string::npos;
        };
        while (!written()) {
            if (waitpid(child, nullptr, WNOHANG) != 0 ||
                std::chrono::steady_clock::now() - start > kPatience)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    // Every file in the folder with its bytes, but the program's output.
    std::map<std::string, std::string> contents() const
    {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(directory.path())) {
            const std::string name = std::filesystem::relative(entry, directory.path());
            if (entry.is_regular_file() && name != "out.txt" && name != "err.txt")
                files[name] = directory.read(name);
        }
        return files;
    }

    TemporaryDirectory directory;
    std::string program = VELDTSERVER_PATH; // that `run` runs
};
