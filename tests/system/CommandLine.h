// Runs the built VeldtServer as a user would, in a folder of the test's own and without a display.
#pragma once

#include "Prepare/MeshFiles/MeshFile.h"
#include "Support/Meshes.h"
#include "Support/TemporaryDirectory.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>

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

    // Starts the program without a shell, so that a signal reaches it and not the shell.
    pid_t start(std::vector<std::string> arguments) const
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
                dup2(errFile, 2) >= 0 && unsetenv("DISPLAY") == 0)
                execv(argv[0], argv.data());
            _exit(127);
        }
        return child;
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
