// Runs the built VeldtServer as a user would, in a folder of the test's own and without a display.
#pragma once

#include "Prepare/MeshFiles/MeshFile.h"
#include "Support/Meshes.h"
#include "Support/TemporaryDirectory.h"

#include <gmock/gmock.h>
#include <sys/wait.h>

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
                                    " '" VELDTSERVER_PATH "' " + arguments + " >out.txt 2>err.txt";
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

    TemporaryDirectory directory;
};
