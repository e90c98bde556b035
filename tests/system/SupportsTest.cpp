/*
 * Builds small meshes that are hard to support, prepares them through the command line or a Lua
 * script, and checks the supports in what was written. Filament jobs are read back from their
 * G-code, as patches of beads, as the extent of layers or as the heights where support was laid;
 * resin jobs are read from the lit area of their layer images. Mesh coordinates are in units of
 * ten millimetres, while G-code and the job's settings are in millimetres. The later tests use
 * scripts to follow supports through the document's history and to check that results outlive the
 * tasks that made them.
 */
#include "Support/BeadPatches.h"
#include "Support/GreyPng.h"
#include "Support/PrintedGcode.h"
#include "system/CommandLine.h"

#include <array>
#include <map>
#include <set>
#include <sstream>

using namespace testing;

namespace {

using meshes::box;
using meshes::PointFlt;

// A pillar with four arms, each with a finger that hangs down to a few tenths of a millimetre over
// the plate.
meshes::MeshRef lowFingers()
{
    std::vector<meshes::MeshRef> bodies{box({-0.5, -0.5, 0}, {0.5, 0.5, 1})};
    // The gaps under the fingers are 0.3, 0.5, 0.7 and 0.9 mm, so the four overhangs begin at
    // different heights within the first few layers.
    const double lows[] = {0.03, 0.05, 0.07, 0.09};
    for (int side = 0; side < 4; ++side) {
        // The boxes run into each other instead of only touching: the arm starts at 0.45 inside
        // the pillar that ends at 0.5, and the finger's top at 0.65 lies inside the arm that
        // begins at 0.6.
        const auto arm = meshes::joined({box({0.45, -0.2, 0.6}, {1.6, 0.2, 0.8}),
                                         box({1.2, -0.2, lows[side]}, {1.6, 0.2, 0.65})});
        bodies.push_back(
            meshes::transformed(arm, hyLinear::AffineMatrix().rotateZ(side * meshes::kPi / 2)));
    }
    return meshes::joined(bodies);
}

// A top of 24 by 16 mm, 10 mm over the plate, on four legs flush with its corners. The legs reach
// 0.5 mm into the top, so the parts overlap and leave no gap.
meshes::MeshRef table()
{
    std::vector<meshes::MeshRef> bodies{box({-1.2, -0.8, 1}, {1.2, 0.8, 1.2})};
    for (const double x : {-1.2, 0.9}) {
        for (const double y : {-0.8, 0.5})
            bodies.push_back(box({x, y, 0}, {x + 0.3, y + 0.3, 1.05}));
    }
    return meshes::joined(bodies);
}

// The closed surface of the cells of a grid that `filled` takes in, given the cells' bounds.
template <class Filled>
meshes::MeshRef cellsOf(const std::vector<double> (&bounds)[3], Filled filled)
{
    // A cell beyond the grid counts as empty, so the outermost cells get their outer sides and
    // `filled` is never asked about an index out of range. Six bounds make five cells, 0 to 4.
    const auto in = [&](std::array<int, 3> cell) {
        for (int axis = 0; axis < 3; ++axis) {
            if (cell[axis] < 0 || cell[axis] + 1 >= int(bounds[axis].size()))
                return false;
        }
        return filled(cell[0], cell[1], cell[2]);
    };
    zoWFT::MeshBuilder builder;
    for (int i = 0; i + 1 < int(bounds[0].size()); ++i) {
        for (int j = 0; j + 1 < int(bounds[1].size()); ++j) {
            for (int k = 0; k + 1 < int(bounds[2].size()); ++k) {
                if (!in({i, j, k}))
                    continue;
                const std::array<int, 3> cell{i, j, k};
                // Each side faces its empty neighbour, corners counter-clockwise from outside.
                for (int axis = 0; axis < 3; ++axis) {
                    for (const int side : {0, 1}) {
                        std::array<int, 3> next = cell;
                        next[axis] += side ? 1 : -1;
                        // A side between two filled cells is inside the body and is left out;
                        // otherwise walls would run through the solid.
                        if (in(next))
                            continue;
                        // The other two axes follow in cyclic order, for axis 1 they are 2 and 0.
                        // That keeps the three right-handed, so the corners (0,0), (1,0), (1,1),
                        // (0,1) run counter-clockwise seen from the positive side, and the
                        // negative side needs the reverse order.
                        const int u = (axis + 1) % 3, v = (axis + 2) % 3;
                        const auto corner = [&](int du, int dv) {
                            std::array<float, 3> at;
                            at[axis] = float(bounds[axis][cell[axis] + side]);
                            at[u] = float(bounds[u][cell[u] + du]);
                            at[v] = float(bounds[v][cell[v] + dv]);
                            return PointFlt(at[0], at[1], at[2]);
                        };
                        if (side)
                            meshes::addQuad(builder, corner(0, 0), corner(1, 0), corner(1, 1),
                                            corner(0, 1));
                        else
                            meshes::addQuad(builder, corner(0, 0), corner(0, 1), corner(1, 1),
                                            corner(1, 0));
                    }
                }
            }
        }
    }
    return builder.build();
}

// A fin 0.8 mm thick that hangs from a roof to 0.5 mm over the plate, in a pocket that leaves it
// 0.2 mm from the walls: too little room for a tip.
meshes::MeshRef finInAPocket()
{
    // Across x the fin takes -0.04 to 0.04, which is 0.8 mm, then 0.02 of gap on either side and
    // the wall from 0.06. Upwards, 0.05 is the fin's lower end at 0.5 mm and 0.45 the underside of
    // the roof.
    const std::vector<double> bounds[3] = {{-0.36, -0.06, -0.04, 0.04, 0.06, 0.36},
                                           {-0.72, -0.42, -0.4, 0.4, 0.42, 0.72},
                                           {0, 0.05, 0.45, 0.55}};
    return cellsOf(bounds, [](int i, int j, int k) {
        // The pocket is the middle three by three cells: the fin in the centre and the gap around
        // it. It is open at the plate, as its cells are filled only by the roof and, above the
        // lowest level, by the fin.
        const bool pocket = i >= 1 && i <= 3 && j >= 1 && j <= 3;
        return k == 2 || !pocket || (k == 1 && i == 2 && j == 2);
    });
}

// The heights of the layers that lay a bead of support that ends within `halfX` and `halfY` of the
// middle of the first layer's beads, in millimetres.
std::set<double> layersWithSupportAround(const std::string& gcode, double halfX, double halfY)
{
    std::vector<std::array<double, 3>> ends, support;
    std::map<char, double> state{{'X', 0}, {'Y', 0}, {'Z', 0}, {'E', 0}};
    std::istringstream lines(gcode);
    bool supporting = false;
    for (std::string line; std::getline(lines, line);) {
        // A bead comment holds for the moves that follow until the next one. Other comments leave
        // the kind of bead as it is.
        if (line.rfind("; bead-", 0) == 0)
            supporting = line == "; bead-support";
        std::istringstream words(line.substr(0, line.find(';')));
        std::string code;
        words >> code;
        if (code != "G1" && code != "G92")
            continue;
        // Words that a line leaves out keep their last value, so the state before the line is
        // needed to tell what the move changed. G92 goes through the same update, because it
        // resets a position, often E, without being a move.
        const auto before = state;
        for (std::string word; words >> word;)
            state[word[0]] = std::stod(word.substr(1));
        // A bead needs both more filament and a move in the plane. This leaves out travel, which
        // feeds nothing, and the refill after a retraction, which feeds in place.
        if (code == "G1" && state['E'] > before.at('E') &&
            (state['X'] != before.at('X') || state['Y'] != before.at('Y'))) {
            ends.push_back({state['X'], state['Y'], state['Z']});
            if (supporting)
                support.push_back(ends.back());
        }
    }
    double minX = HUGE_VAL, maxX = -HUGE_VAL, minY = HUGE_VAL, maxY = -HUGE_VAL;
    // The middle is found from the first layer's beads of whatever kind, so the result doesn't
    // depend on where the model stands on the bed. With no beads there is no front to read, and
    // the result is an empty set.
    const double first = ends.empty() ? 0 : ends.front()[2];
    for (const auto& [x, y, z] : ends) {
        if (z == first) {
            minX = std::min(minX, x), maxX = std::max(maxX, x);
            minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
    }
    std::set<double> heights;
    for (const auto& [x, y, z] : support) {
        if (std::abs(x - (minX + maxX) / 2) < halfX && std::abs(y - (minY + maxY) / 2) < halfY)
            heights.insert(z);
    }
    return heights;
}

// In the second shape a slab 28 mm wide hangs over a platform of 20 mm, so part of its underside
// lies over the model and part over the plate. The ball is raised by its radius and touches the
// plate at one point.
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
        // An empty or cut-off file would have no floating beads either, so the plain job must
        // first show that there are layers to look at.
        EXPECT_GT(bare.layerCount(), 4u) << name;
        for (const std::string kind : {"tree", "posts"}) {
            prepared("shape.stl output=a.gcode supports=" + kind);
            EXPECT_THAT(BeadPatches(directory.read("a.gcode")).floating(), IsEmpty())
                << name << ' ' << kind;
        }
    }
}

// Where no tip of a tree fits under a low overhang, the layers under it are printed as support
// from the plate.
TEST_F(CommandLine, ALowOverhangWithoutRoomForATipStandsOnSupportFromThePlate)
{
    // The area looked at below is the pocket itself: 0.4 mm of half fin and 0.2 mm of gap make
    // 0.6, and 4 and 0.2 make 4.2. Layers are 0.2 mm high, so three of them fit before the fin's
    // first.
    writeMesh("fin.stl", finInAPocket());
    const auto outcome = prepared("fin.stl output=a.gcode supports=tree");
    EXPECT_THAT(outcome.err, Not(HasSubstr("get no support")));
    // Up to the layer under the fin's first.
    EXPECT_THAT(layersWithSupportAround(directory.read("a.gcode"), 0.6, 4.2),
                ElementsAre(0.2, 0.4, 0.6));
}

// A hollow whose floor is too steep to stand on: its ceiling gets no support, and the job says so.
TEST_F(CommandLine, ASupportedJobSaysHowManyOverhangPointsAreLeftUnsupported)
{
    // The hollow is a triangle standing on its point: its sides rise 5 mm over only 2 mm, up to a
    // flat ceiling 4 mm wide. The patterns ask for counts above zero without fixing them, as they
    // may differ between the kinds of support.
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
    // Before supports are asked for, the panel must count 0 points as unsupported, although the
    // ceiling hangs free from the start.
    const auto outcome = run("--script panel.lua");
    EXPECT_THAT(outcome.out, MatchesRegex("0 [1-9][0-9]* of [1-9][0-9]*")) << outcome.err;
}

TEST_F(CommandLine, FilamentSupportsStandAroundAModelThatStaysInTheMiddle)
{
    writeMesh("cap.stl", meshes::mushroom());
    // A skirt is left out, so that whatever reaches beyond the bare model in the supported jobs is
    // support.
    prepared("cap.stl output=none.gcode skirt_loops=0");
    const PrintedGcode bare(directory.read("none.gcode"));
    for (const std::string kind : {"tree", "posts"}) {
        prepared("cap.stl output=a.gcode skirt_loops=0 supports=" + kind);
        const PrintedGcode printed(directory.read("a.gcode"));
        // Layer 12 lies where support stands, and reaches over 3 mm further than the bare model.
        // Layer 17 must end at the same x in both jobs, which shows that the supports didn't push
        // the model off its place.
        EXPECT_GT(printed.layers.at(12).maxX, bare.layers.at(12).maxX + 3) << kind;
        EXPECT_EQ(printed.top(), bare.top());
        EXPECT_NEAR(printed.layers.at(17).maxX, bare.layers.at(17).maxX, 0.01);

        // The same job on one thread must give the same file to the byte, so the result can't
        // depend on the order in which threads finish. Comparing inside EXPECT_TRUE keeps a
        // failure from printing both files.
        prepared("cap.stl output=b.gcode skirt_loops=0 supports=" + kind, "TP_NUM_THREADS=1");
        EXPECT_TRUE(directory.read("a.gcode") == directory.read("b.gcode"));
    }
    EXPECT_THAT(prepare("cap.stl output=a.gcode supports=yes").err,
                HasSubstr("supports must be one of none, tree, posts"));
}

TEST_F(CommandLine, ResinSupportsLiftTheModel)
{
    // A disc 0.5 mm thick, lifted by 3 mm, in layers of 0.05 mm: layers 0 to 59 hold supports
    // alone and 60 to 69 the disc, so there is no layer 70.
    writeMesh("disc.stl", meshes::cylinder(0.5, 0.05, 200));
    prepared("disc.stl output=layers printer=dlp supports=tree support_lift=3");
    const auto litArea = [&](const char* number) {
        return GreyPng(directory.read("layers/layer-000" + std::string(number) + ".png")).litArea();
    };
    // Areas are counted in pixels: the radius of 5 mm is 100 pixels of 0.05 mm. Just under the
    // disc the tips must light some of that area, but well under a fifth of what they carry.
    const double disc = meshes::kPi * 100 * 100;
    EXPECT_THAT(litArea("59"), AllOf(Gt(0.02 * disc), Lt(0.2 * disc)));
    EXPECT_NEAR(litArea("69"), disc, 0.01 * disc);
    EXPECT_FALSE(std::filesystem::exists(directory / "layers/layer-00070.png"));
}

TEST_F(CommandLine, AddingOrRemovingSupportsIsOneStepOfTheHistory)
{
    writeMesh("cube.stl", meshes::cube());
    // The unknown kind "scaffold" fails inside pcall and must leave neither supports nor a step
    // behind. The absolute value keeps a height of minus zero from being written as -0.0.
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
    // After scaffold, posts, tree and removal come three undos: back to the tree, back to the
    // posts, back to none. Were a step kept for each object, the first undo would bring back the
    // supports of only one cube.
    EXPECT_EQ(outcome.out, off + on + on + off + on + on + off) << outcome.err;
}

// A script keeps what a task gave it after the task has gone: the mesh of an import, the supports
// of a model and the job.
TEST_F(CommandLine, WhatATaskGaveOutlivesTheTask)
{
    writeMesh("cube.stl", meshes::cube());
    // The task is passed in without another name and then dropped, so the collector can take it
    // while its result is still held. The second collection is there because Lua frees an object
    // with a finalizer only in a cycle after the one that ran it.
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
        local job = kept(zoPRP.startJob(document, "cube.gcode", false, {}))
        io.write(named.name, " ", tostring(object.hasSupports), " ", job.numLayers))");
    const auto outcome = run("--script keep.lua");
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
    // The kept mesh and supports still had to be good enough to make a job of: a cube of 10 mm in
    // layers of 0.2 mm gives 50.
    EXPECT_EQ(outcome.out, "cube true 50");
}
