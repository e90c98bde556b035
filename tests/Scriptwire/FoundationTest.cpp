/*
 * Exercises the foundation library as scripts see it: progress reports, unique names, colours,
 * JSON, linear algebra, file names, streams, buffers and stopwatches. Most tests compute in Lua
 * and compare there with same. Where native state matters, C++ hands its own objects in as globals
 * and checks them afterwards, which obliges it to close the Lua state before those objects go out
 * of scope.
 */
#include "Keel/OS/MemoryIOStream.h"
#include "ScriptTest.h"
#include "Support/TemporaryDirectory.h"

namespace zoLC {
namespace {

using Foundation = ScriptTest;

TEST_F(Foundation, ProgressReportsThroughItsSignalsAndPhases)
{
    // The sub-phase starts at 0.2 and spans 0.4, so its value 0.5 is heard as 0.2 + 0.5 * 0.4 =
    // 0.4. Setting kept.value after the callback has returned changes nothing, even though the
    // script still holds the phase. The child then starts at 0.4 and spans 0.2, so its completion
    // is heard as 0.6. Reading child.cancelled consults the parent, whose onCancel slot cancels
    // it, while the finished phase is no longer linked.
    run(R"(
        local progress, heard = hyUtil.Progress.new(), {}
        progress.onUpdate = function(p) heard[#heard + 1] = p.value end
        progress.onCaption = function(p) heard[#heard + 1] = p.caption end
        progress.value = 0.1
        progress.add(0.1)

        local kept
        progress.subPhase(0.4, function(phase)
            kept = phase
            phase.caption = "slicing"
            phase.value = 0.5
        end)
        collectgarbage()
        kept.value = 1
        fails("of type: function", progress.subPhase, 0.5, nil)

        local child = hyUtil.Progress.new()
        progress.subPhaseProgress(0.2, child)
        child.value = 1
        same(heard, {0.1, 0.2, "slicing", 0.4, 0.6})

        same(child.cancelled, false)
        progress.onCancel = function(p) p.cancel() end
        same({child.cancelled, kept.cancelled}, {true, false}))");
    // An error inside a slot goes to the handler and does not fail run, so it has to be checked
    // for separately.
    EXPECT_THAT(reported, testing::IsEmpty());
}

TEST_F(Foundation, NamesColoursIdentifiersAndJSON)
{
    // Pure green has lightness (1 + 0) / 2 = 0.5; the fourth input component, also 0.5, plays no
    // part in the result. The pattern for the identifier accepts upper-case hex digits only. JSON
    // nested 100000 deep has to end in an error, not in an exhausted native stack.
    run(R"(
        local names = hyUtil.UniqueNames.newWithSeparator("_")
        same({names.insert("a"), names.insert("a"), hyUtil.UniqueNames.new().insert("a")},
             {"a", "a_1", "a"})

        same(zoRFL.RGBtoHSL{0, 1, 0, 0.5}, {120, 1, 0.5})
        same(zoRFL.HSLtoRGB{240, 1, 0.5}, {0, 0, 1, 1})

        local id = zoRFL.generateUuid()
        same(id:gsub("[0-9A-F]", "x"), "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx")
        assert(id ~= zoRFL.generateUuid())

        same(hyUtil.decodeJSON('{"a": [1, 2.5, "x"], "b": false}'), {a = {1, 2.5, "x"}, b = false})
        same(hyUtil.encodeJSON{a = {1}}, '{\n "a": [\n  1\n ]\n}')
        fails("Exception: parse error", hyUtil.decodeJSON, "{")
        fails("nested", hyUtil.decodeJSON, ("["):rep(100000) .. ("]"):rep(100000)))");
}

TEST_F(Foundation, LinearAlgebraTakesItsArgumentsInOrder)
{
    // A transform is twelve numbers, three rows of axes followed by the translation, and it
    // applies to row vectors, so the left factor of multAA acts first. X moved and then doubled
    // gives ((1,0,0) + (1,2,3)) * 2 = {4, 4, 6}; the other order would give {3, 2, 3}. Vectors
    // ignore the translation, points do not. An operand marked N in a cross product is normalised
    // first. The third argument of containsR3 is a margin: 1 + 1 falls short of 3, while 1 + 2
    // reaches it.
    run(R"(
        local L, quarter = hyLinearImpl, math.pi / 2
        local I = {1,0,0, 0,1,0, 0,0,1, 0,0,0}
        local X, Y, Z = {1, 0, 0}, {0, 1, 0}, {0, 0, 1}
        local function normal(v) return {n = v, valid = true} end
        local move, twice = L.translateA(I, {1, 2, 3}), L.scaleA(I, 2)

        same(L.vToN{0, 0, 5}, normal(Z))
        same(L.addAA(I, I), twice)
        same(L.subAA(move, I), {0,0,0, 0,0,0, 0,0,0, 1,2,3})
        same(L.multPA(X, L.multAA(move, twice)), {4, 4, 6})
        same(L.multVA(X, move), X)
        same(L.multNA(normal(X), twice), {2, 0, 0})
        same(L.multPlA({point = X, normal = Z}, move), {point = {2, 2, 3}, normal = normal(Z)})
        same(L.multRA({min = X, max = {2, 1, 1}}, twice), {min = {2, 0, 0}, max = {4, 2, 2}})
        same(L.multAA(move, L.inverseA(move)), I)
        same(L.multVA(Y, L.rotateXA(I, quarter)), Z)
        same(L.multVA(Z, L.rotateYA(I, quarter)), X)
        same(L.multVA(X, L.rotateZA(I, quarter)), Y)
        same(L.rotateA(I, quarter, Z), L.rotateZA(I, quarter))
        same(L.multVA(X, L.rotateNNA(I, X, Z)), Z)
        same(L.combineP(2, X, 3, Y), {2, 3, 0})
        same(L.combineN(3, X, 4, Y), normal{0.6, 0.8, 0})
        same({L.crossVV({2,0,0}, {0,3,0}), L.crossVN({2,0,0}, {0,3,0})}, {{0, 0, 6}, {0, 0, 2}})
        same({L.crossNV({2,0,0}, {0,3,0}), L.crossNN({2,0,0}, {0,3,0})}, {{0, 0, 3}, {0, 0, 1}})
        same(L.projectVN({1, 2, 3}, Z), {0, 0, 3})
        same(L.projectVPl({1, 2, 3}, {point = Z, normal = Z}), {1, 2, 0})
        same(L.projectPPl({1, 2, 3}, {point = Z, normal = Z}), {1, 2, 1})

        local small, large = {min = {0, 0, 0}, max = {1, 1, 1}}, {min = {0, 0, 0}, max = {1, 2, 3}}
        same(L.sizeR3(large), {1, 2, 3})
        same({L.containsR3(large, small, 0), L.containsR3(small, large, 1),
             L.containsR3(small, large, 2)},
             {true, false, true})
        fails("of type: array", L.crossVV, {1, 2}, X))");
}

TEST_F(Foundation, FilenamesSplitJoinAndMakeDirectories)
{
    // The subdirectory "made" does not exist yet, so opening a file in it at the end proves that
    // makeDir created it.
    const TemporaryDirectory directory;
    setGlobal("root", directory / "made");
    // The suffix begins at the last dot, so "v2" stays in the trunk, and the components leave out
    // the leading "/".
    run(R"(
        local Filename = hyOS.Filename
        local file = Filename.new(Filename.join("/modèls", "boat.v2.stl"))
        same({file.name, file.prefix, file.dirname}, {"/modèls/boat.v2.stl", "/", "/modèls"})
        same({file.basename, file.baseTrunk, file.baseSuffix}, {"boat.v2.stl", "boat.v2", "stl"})
        same({file.components, file.isAbsolute}, {{"modèls", "boat.v2.stl"}, true})
        assert(Filename.new(root).makeDir())
        assert(io.open(root .. Filename.pathSeparator() .. "proof", "w")):close())");
}

TEST_F(Foundation, StreamsBuffersAndWatches)
{
    struct FullStream : hyOS::MemoryIOStream {
        hyUtil::Error write(const void*, size_t, size_t*) override { return {-1, "full"}; }
    } full;
    hyOS::MemoryIOStream memory;
    // setGlobal goes by the static type of its argument, so the casts make both streams cross as
    // IOStream rather than as the local struct or MemoryIOStream.
    setGlobal("full", static_cast<hyOS::IOStream*>(&full));
    setGlobal("memory", static_cast<hyOS::IOStream*>(&memory));
    setGlobal("buffer", hy::Reference<hyThread::Buffer>(hy::make<hyThread::StringBuffer>("old")));
    // A failed write gives the script false instead of raising an error, and writing nothing
    // counts as a success.
    run(R"(
        same({memory.write("a\0b"), memory.write(""), full.write("x")}, {true, true, false})
        buffer.setData("c\0d")
        same({buffer.data, hyThread.StringBuffer.new("e").data}, {"c\0d", "e"})
        watch = hyOS.StopWatch.new())");
    // The explicit length keeps the zero byte, at which a plain literal would end.
    EXPECT_EQ(memory.bytes(), std::string("a\0b", 3));

    // A watch is never deleted by reflection, not even one that a script has made.
    const std::unique_ptr<hyOS::StopWatch> watch(global("watch").as<hyOS::StopWatch*>());
    double now = 0;
    // The override reads now by reference, so assigning to now moves the watch's time on without
    // waiting.
    const hyOS::StopWatch::ClockOverride clock([&] { return now; });
    run("same({watch.start(), watch.running}, {0, true})");
    now = 2;
    run("same({watch.check(), watch.stop(), watch.running}, {2, 2, false}); watch.clear()");
    run("same(watch.check(), 0)");
    // Lua globals still refer to the streams and the watch, which are locals here and die before
    // the fixture's destructor runs, so the state has to go first.
    close();
}

} // namespace
} // namespace zoLC
