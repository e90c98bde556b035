/*
 * Checks the debugging aids by what they write: log lines, the image folder, and SVG and DXF
 * files. Logging is tried in child processes whose error output is matched whole, since the
 * switches are read once in a process. The folder tests move the working directory of the whole
 * process and put it back. The drawing tests write into temporary directories and compare the
 * text, so a change in either format shows up here.
 */
#include "Support/TemporaryDirectory.h"
#include "Toolpath/Debug/DebugPath.h"
#include "Toolpath/Debug/DxfWrite.h"
#include "Toolpath/Debug/Log.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <iostream>

using namespace zoTLP;
namespace fs = std::filesystem;

namespace {

// The switches are read once in a process, so each trial needs a new one.
void expectLog(const char* level, const char* modules, const std::string& expected)
{
    // This style starts the test binary again for the child rather than only forking, so the child
    // does not inherit switches that were already read.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto logAndExit = [&] {
        // Both variables must be set before the first TP_LOG, which may read them.
        setenv("TPD_LOG_LEVEL", level, 1);
        setenv("TPD_LOG_MODULES", modules, 1);
        // Exit tests match only the error stream, so standard output is sent there too.
        std::cout.rdbuf(std::cerr.rdbuf());
        TP_LOG("TPFLOW", 1) << "one\n";
        TP_LOG("TPFLOW", 2) << "two\n";
        TP_LOG("CONNECT", 0) << "zero\n";
        std::_Exit(0);
    };
    EXPECT_EXIT(logAndExit(), testing::ExitedWithCode(0), testing::Eq(expected));
}

// With removeFirst, the directory is deleted while it is the working directory, which makes
// looking up the current path fail.
std::string debugPathIn(const std::string& directory, bool removeFirst = false)
{
    const fs::path before = fs::current_path();
    fs::current_path(directory);
    if (removeFirst)
        fs::remove(directory);
    std::string path = getDebugPath();
    fs::current_path(before);
    return path;
}

} // namespace

TEST(DebugOutput, ASiteLogsAboveItsThresholdWhenItsModuleIsListed)
{
    // From "2x" the 2 is used: level 1 is logged and level 2 is not. CONNECT stays silent because
    // CONNECTX is a different name.
    expectLog("2x", "CONNECTX:TPFLOW", "Using log modules= CONNECTX:TPFLOW\nTPFLOW: one\n");
    expectLog("1", "TPFLOW:CONNECT", "Using log modules= TPFLOW:CONNECT\nCONNECT: zero\n");
    // Text without a number silences even level 0, and the line that lists the modules as well.
    expectLog("abc", "CONNECT", "");
}

TEST(DebugOutput, TheFolderFallsBackToTheWorkingDirectory)
{
    const TemporaryDirectory free, blocked, gone;
    // The second call finds the folder already there and must give the same answer.
    for (int call = 0; call < 2; ++call)
        EXPECT_TRUE(fs::equivalent(debugPathIn(free.path()), free / "toolpathImages"));

    // A working directory longer than any fixed buffer is still found.
    fs::path longest = free.path();
    // Eleven names of 100 characters and their separators add 1111 characters, enough to pass 1024
    // whatever the base path.
    for (int level = 0; level < 11; ++level)
        longest /= std::string(100, 'd');
    fs::create_directories(longest);
    ASSERT_GT(longest.native().size(), 1024u);
    testing::internal::CaptureStdout();
    const fs::path found = debugPathIn(longest.string());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(found.is_absolute()) << found;
    EXPECT_TRUE(fs::is_directory(longest / "toolpathImages"));

    // A plain file of that name keeps the folder from being made, so the working directory itself
    // is returned. The removed directory has no path either, which gives "." and the last two
    // messages.
    blocked.write("toolpathImages", "");
    testing::internal::CaptureStdout();
    EXPECT_TRUE(fs::equivalent(debugPathIn(blocked.path()), blocked.path()));
    EXPECT_EQ(debugPathIn(gone.path(), true), ".");
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Error creating dxf directory\nError while getting current directory\n"
              "Error creating dxf directory\n");
}

TEST(DebugOutput, AnSvgCoversTheExtentOfItsPointsWithYUpwards)
{
    const TemporaryDirectory directory;
    // A path without points has no extent, so no file is written.
    ToolpathGroup group{Toolpath()};
    group.writeSVG(directory / "a.svg");
    EXPECT_FALSE(fs::exists(directory / "a.svg"));

    // The extent is 1 by 0.5 and becomes 400 by 200. The lower point (-2, -1) lands at (0, 200),
    // because y grows downwards in SVG.
    group.addPoints({{{-2, -1}, {-1, -0.5f}}});
    group.setPathBeadWidth(0.4f);
    group.writeSVG(directory / "a.svg");
    EXPECT_EQ(directory.read("a.svg"),
              "<svg height=\"200\" width=\"400\" xmlns=\"http://www.w3.org/2000/svg\" "
              "version=\"1.1\" style=\"background: rgb(192,192,192)\">\n"
              "<path stroke=\"rgb(0,255,0)\" fill-opacity=\"0.0\" stroke-width=\"128\" "
              "d=\"M 0 200 L 400 0\"/>\n</svg>\n");
}

TEST(DebugOutput, ADxfDrawsEachGroupOnItsLayerInItsColour)
{
    const TemporaryDirectory directory;
    ToolpathGroup dashed{Toolpath{{1, -2.5f, 0.3f}}};
    dashed.setToolpathLinetype(ToolpathLinetype::RapidDry);
    const ToolpathGroup pointless{Toolpath()};
    // False means success. The layer table lists the names in sorted order, a before b, while the
    // drawn groups keep the order given and take colours 1 and 2.
    ASSERT_FALSE(ToolpathGroup::writeDXF(directory / "a.dxf", {dashed, pointless}, {"b", "a"}));

    std::string text = directory.read("a.dxf");
    EXPECT_EQ(text.find('\n'), std::string::npos);
    // Codes and values alternate, each ended by a carriage return, so an even count means that no
    // code lacks its value.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\r') % 2, 0);
    std::replace(text.begin(), text.end(), '\r', '|');
    EXPECT_THAT(text, testing::StartsWith("0|SECTION|2|TABLES|0|TABLE|2|LTYPE|70|4|0|LTYPE|"));
    EXPECT_THAT(text,
                testing::EndsWith(" 49|-0.75|  0|ENDTAB|0|TABLE|2|LAYER|70|6|0|"
                                  "LAYER|2|a|70|64|62|7|6|CONTINUOUS|0|"
                                  "LAYER|2|b|70|64|62|7|6|CONTINUOUS|0|"
                                  "ENDTAB|0|ENDSEC|0|SECTION|2|ENTITIES|"
                                  "0|POLYLINE|8|b|66|1|70|8|62|1|6|DASHED|"
                                  "0|VERTEX|8|0|10|1.0000|20|-2.5000|30|0.3000|70|32|0|SEQEND|"
                                  "0|POLYLINE|8|a|66|1|70|8|62|2|6|CONTINUOUS|0|SEQEND|"
                                  "0|ENDSEC|0|EOF|"));

    // True reports failure, here because the folder does not exist.
    EXPECT_TRUE(dashed.writeDXF(directory / "missing/a.dxf"));
    EXPECT_THROW(ToolpathGroup::writeDXF(directory / "b.dxf", std::vector(8, dashed),
                                         std::vector<const char*>(8, "a")),
                 std::out_of_range);
}

TEST(DebugOutput, ColoursOfTheDxfPaletteFindTheirOwnIndex)
{
    // The index comes first, then red, green and blue out of 255. Fractions are kept on purpose:
    // 127.5 / 255 is exactly one half, which no whole value gives.
    const std::array<float, 4> cases[] = {
        {0, 0, 0, 0},
        {255, 255, 255, 255},
        {11, 255, 128, 128},
        {12, 166, 0, 0},
        {21, 255, 159, 128},
        {34, 127.5f, 63.75f, 0},
        {91, 127.5f, 255, 127.5f},
        {43, 165.75f, 145.044f, 82.875f},
        {160, 0, 63.75f, 255},
        {249, 38.25f, 19.125f, 23.919f},
    };
    for (const auto& [index, r, g, b] : cases)
        EXPECT_EQ(DxfWrite::computeDxfColorIndex({r / 255, g / 255, b / 255}), index);
}
