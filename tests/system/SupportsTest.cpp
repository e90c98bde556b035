#include "Support/BeadPatches.h"
#include "Support/GreyPng.h"
#include "Support/PrintedGcode.h"
#include "system/CommandLine.h"

using namespace testing;

namespace {

using meshes::box;

// A pillar with four arms, each with a finger that hangs down to a few tenths of a millimetre over
// the plate.
meshes::MeshRef lowFingers()
{
    std::vector<meshes::MeshRef> bodies{box({-0.5, -0.5, 0}, {0.5, 0.5, 1})};
    const double lows[] = {0.03, 0.05, 0.07, 0.09};
    for (int side = 0; side < 4; ++side) {
        const auto arm = meshes::joined({box({0.45, -0.2, 0.6}, {1.6, 0.2, 0.8}),
                                         box({1.2, -0.2, lows[side]}, {1.6, 0.2, 0.65})});
        bodies.push_back(
            meshes::transformed(arm, hyLinear::AffineMatrix().rotateZ(side * meshes::kPi / 2)));
    }
    return meshes::joined(bodies);
}

meshes::MeshRef table()
{
    std::vector<meshes::MeshRef> bodies{box({-1.2, -0.8, 1}, {1.2, 0.8, 1.2})};
    for (const double x : {-1.2, 0.9}) {
        for (const double y : {-0.8, 0.5})
            bodies.push_back(box({x, y, 0}, {x + 0.3, y + 0.3, 1.05}));
    }
    return meshes::joined(bodies);
}

const std::pair<const char*, meshes::MeshRef> kAwkwardShapes[] = {
    {"low fingers", lowFingers()},
    {"slab over a platform",
     meshes::joined({box({-1, -1, 0}, {1, 1, 0.4}), box({-0.3, -0.3, 0.35}, {0.3, 0.3, 0.85}),
                     box({-1.4, -1.4, 0.8}, {1.4, 1.4, 1})})},
    {"table", table()},
    {"ball on the plate", meshes::moved(meshes::sphere(0.6), 0, 0, 0.6)},
};

} // namespace

TEST_F(CommandLine, FilamentSupportsLeaveNoBeadOnNothing)
{
    for (const auto& [name, mesh] : kAwkwardShapes) {
        writeMesh("shape.stl", mesh);
        prepared("shape.stl output=bare.gcode");
        const BeadPatches bare(directory.read("bare.gcode"));
        EXPECT_GT(bare.layerCount(), 4u) << name;
        for (const std::string kind : {"tree", "posts"}) {
            prepared("shape.stl output=a.gcode supports=" + kind);
            EXPECT_THAT(BeadPatches(directory.read("a.gcode")).floating(), IsEmpty())
                << name << ' ' << kind;
        }
    }
}

// A hollow whose floor is too steep to stand on: its ceiling gets no support, and the job says so.
TEST_F(CommandLine, ASupportedJobSaysHowManyOverhangPointsAreLeftUnsupported)
{
    const auto hollow = meshes::uprightPrism({{0, 0.5}, {-0.2, 1}, {0.2, 1}}, 0.6);
    writeMesh("hollow.stl", meshes::joined({box({-1, -1, 0}, {1, 1, 1.5}), hollow}));
    for (const std::string kind : {"tree", "posts"}) {
        const auto outcome = prepared("hollow.stl output=a.gcode supports=" + kind);
        EXPECT_THAT(outcome.err,
                    ContainsRegex("Warning: [1-9][0-9]* of [1-9][0-9]* overhang points "
                                  "of hollow get no support"))
            << kind;
    }

    // The side panel says it too.
    directory.write("panel.lua", R"(
        local Library, Plate = require "Layerdesk/Library", require "Layerdesk/Plate"
        local Panel = require "Desktop/Panel"
        zoDMD.getDocument().setup = Library.defaultSetup()
        local hollow = Plate.add(Plate.read("hollow.stl")[1])
        local before = Panel.state().meshes[1].unsupportedPoints
        Plate.addSupports({ hollow }, "posts")
        local mesh = Panel.state().meshes[1]
        io.write(string.format("%d %d of %d", before, mesh.unsupportedPoints, mesh.supportPoints)))");
    const auto outcome = run("--script panel.lua");
    EXPECT_THAT(outcome.out, MatchesRegex("0 [1-9][0-9]* of [1-9][0-9]*")) << outcome.err;
}

TEST_F(CommandLine, FilamentSupportsStandAroundAModelThatStaysInTheMiddle)
{
    writeMesh("cap.stl", meshes::mushroom());
    prepared("cap.stl output=none.gcode skirt_loops=0");
    const PrintedGcode bare(directory.read("none.gcode"));
    for (const std::string kind : {"tree", "posts"}) {
        prepared("cap.stl output=a.gcode skirt_loops=0 supports=" + kind);
        const PrintedGcode printed(directory.read("a.gcode"));
        EXPECT_GT(printed.layers.at(12).maxX, bare.layers.at(12).maxX + 3) << kind;
        EXPECT_EQ(printed.top(), bare.top());
        EXPECT_NEAR(printed.layers.at(17).maxX, bare.layers.at(17).maxX, 0.01);

        prepared("cap.stl output=b.gcode skirt_loops=0 supports=" + kind, "TP_NUM_THREADS=1");
        EXPECT_TRUE(directory.read("a.gcode") == directory.read("b.gcode"));
    }
    EXPECT_THAT(prepare("cap.stl output=a.gcode supports=yes").err,
                HasSubstr("supports must be one of none, tree, posts"));
}

TEST_F(CommandLine, ResinSupportsLiftTheModel)
{
    writeMesh("disc.stl", meshes::cylinder(0.5, 0.05, 200));
    prepared("disc.stl output=layers printer=dlp supports=tree support_lift=3");
    const auto litArea = [&](const char* number) {
        return GreyPng(directory.read("layers/layer-000" + std::string(number) + ".png")).litArea();
    };
    const double disc = meshes::kPi * 100 * 100;
    EXPECT_THAT(litArea("59"), AllOf(Gt(0.02 * disc), Lt(0.2 * disc)));
    EXPECT_NEAR(litArea("69"), disc, 0.01 * disc);
    EXPECT_FALSE(std::filesystem::exists(directory / "layers/layer-00070.png"));
}

TEST_F(CommandLine, AddingOrRemovingSupportsIsOneStepOfTheHistory)
{
    writeMesh("cube.stl", meshes::cube());
    directory.write("steps.lua", R"(
        local Library, Plate = require "Layerdesk/Library", require "Layerdesk/Plate"
        local document = zoDMD.getDocument()
        document.setup = Library.setup(Library.resolve("printer", "dlp"))
        local cube = Plate.read("cube.stl")[1]
        local objects = { Plate.add(cube), Plate.add(cube) }
        local function after(step, ...)
            pcall(step, ...)
            for _, object in ipairs(objects) do
                io.write(string.format("%s %.1f, ", object.hasSupports, math.abs(object.bounds.min[3])))
            end
        end
        after(Plate.addSupports, objects, "scaffold")
        after(Plate.addSupports, objects, "posts")
        after(Plate.addSupports, objects, "tree")
        after(Plate.removeSupports, objects)
        for _ = 1, 3 do
            after(document.undo)
        end)");
    const std::string off = "false 0.0, false 0.0, ", on = "true 0.5, true 0.5, ";
    const auto outcome = run("--script steps.lua");
    EXPECT_EQ(outcome.out, off + on + on + off + on + on + off) << outcome.err;
}

// A script keeps what a task gave it after the task has gone: the mesh of an import, the supports
// of a model and the job.
TEST_F(CommandLine, WhatATaskGaveOutlivesTheTask)
{
    writeMesh("cube.stl", meshes::cube());
    directory.write("keep.lua", R"(
        local Library, Tasks = require "Layerdesk/Library", require "Layerdesk/Tasks"
        local document = zoDMD.getDocument()
        document.setup = Library.defaultSetup()
        local function kept(task)
            local result = Tasks.await(task)
            task = nil
            collectgarbage()
            collectgarbage()
            return result
        end
        local named = kept(zoPRP.startImport("cube.stl"))[1]
        local object = document.addMesh(named.name, named.mesh)
        object.setSupports(kept(zoPRP.startSupports(object, "tree", 0)))
        local job = kept(zoPRP.startJob(document, "cube.gcode", false))
        io.write(named.name, " ", tostring(object.hasSupports), " ", job.numLayers))");
    const auto outcome = run("--script keep.lua");
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
    EXPECT_EQ(outcome.out, "cube true 50");
}
