/*
 * Checks the helpers that a program leans on from start to end: ids, timing, option parsing,
 * levelled output and the runtime directory. The tests share no fixture and run in any order. Two
 * of them replace something that isn't local to them, the clock and the runtime directory of the
 * one AppMain.
 */
#include "Keel/OS/AppMain.h"
#include "Keel/OS/AppOutput.h"
#include "Keel/OS/File.h"
#include "Keel/OS/GetOpt.h"
#include "Keel/OS/StopWatch.h"
#include "Keel/OS/Uuid.h"
#include "Support/TemporaryDirectory.h"

#include <gmock/gmock.h>

using namespace hyOS;

TEST(Uuid, HasOneByteFormAndReadsItsOwnText)
{
    const Uuid id(0x4D3F5A19, 0xFA4F464E, 0x8F3F6E14, 0x2C5D0006);
    unsigned char bytes[Uuid::kSize];
    id.get(bytes);
    // The words are laid out highest byte first: 0x4D3F5A19 fills bytes 0 to 3 with 4D, 3F, 5A,
    // 19.
    EXPECT_TRUE(bytes[0] == 0x4D && bytes[3] == 0x19 && bytes[15] == 0x06);
    EXPECT_EQ(Uuid(bytes), id);
    EXPECT_EQ(id.asRFCString(), "4d3f5a19-fa4f-464e-8f3f-6e142c5d0006");
    EXPECT_EQ(Uuid("{4D3F5A19-FA4F-464E-8F3F-6E142C5D0006}"), id);
    // One bad digit at the very end voids the whole text; no half-read id comes back.
    EXPECT_EQ(Uuid("4d3f5a19-fa4f-464e-8f3f-6e142c5d000g"), Uuid());
    EXPECT_NE(Uuid().generate(), Uuid().generate());
}

TEST(StopWatch, CountsOnlyWhileRunning)
{
    double now = 100;
    const StopWatch::ClockOverride clock([&] { return now; });
    StopWatch watch;
    watch.start();
    now += 2;
    // Starting a running watch only reads it: 102 - 100 = 2, and the count goes on to 3.
    EXPECT_EQ(watch.start(), 2);
    now += 1;
    EXPECT_EQ(watch.stop(), 3);
    now += 50;
    watch.start();
    now += 4;
    // The 50 that passed while stopped is left out, so 3 + 4 = 7. Clearing also stops the watch,
    // hence the 0 below.
    EXPECT_EQ(watch.clear(), 7);
    now += 1;
    EXPECT_EQ(watch.check(), 0);
}

TEST(GetOpt, SeparatesOptionsFromOtherArguments)
{
    const std::pair<std::vector<const char*>, std::wstring> cases[] = {
        {{"--name", "--x", "a", "--flag", "-1"}, L"0(--x) 1() | a -1"},
        {{"--name=a=b", "--", "--flag", "--"}, L"0(a=b) | --flag --"},
        {{"--name"}, L"option --name needs an argument"},
        {{"--flag=1"}, L"option --flag takes no argument"},
        {{"--nam", "--flag"}, L"unknown option --nam"},
    };
    // One parser serves all cases, so initialize() must drop the previous case's error and
    // remaining arguments.
    GetOpt options;
    options.addOption("name", "text");
    options.addOption("flag");
    for (const auto& [arguments, expected] : cases) {
        options.initialize(static_cast<int>(arguments.size()), arguments.data());
        std::wstring seen;
        while (options.getOpt())
            seen +=
                std::to_wstring(options.getResultIndex()) + L"(" + options.getResultArg() + L") ";
        seen += options.hasErrors() ? hyString::asIString(options.getError()) : L"|";
        for (const std::wstring& argument : options.remaining())
            seen += L" " + argument;
        EXPECT_EQ(seen, expected);
    }
}

TEST(AppOutput, DropsLinesAboveItsLevel)
{
    const TemporaryDirectory directory;
    AppOutputStream out;
    // A true result means failure. The second argument asks to append, which keeps the "0" already
    // in the log.
    ASSERT_FALSE(out.open(directory.write("log", "0"), true));
    EXPECT_TRUE(out.open(directory / "no/folder", false));
    out(0, "%d", 1);
    out(1, "too fine");
    out.setMaxLevel(-1);
    out(0, "too fine");
    out("%d", 2);
    EXPECT_EQ(directory.read("log"), "012");
}

TEST(AppMain, TheRuntimeDirectoryIsAboveTheProgramUnlessSet)
{
    AppMain& app = AppMain::getInstance();
    app.setRuntimeDirectory("/elsewhere");
    EXPECT_EQ(app.getRuntimeDirectory(), L"/elsewhere");
    // An empty path lifts the override, which would otherwise outlast this test.
    app.setRuntimeDirectory({});
    EXPECT_TRUE(doesFileExist(Filename(app.getRuntimeDirectory()) / "tests/KeelTests"));
}
