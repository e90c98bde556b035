/*
 * Runs script texts, script files and registered functions through an application object and
 * checks what comes of them. Results travel through the registry: a script stores a text under a
 * name, and the test fetches it by that name. Failures are judged by the false result together
 * with the message on the standard error stream. The fixture builds a new application and
 * directory for each test.
 */
#include "Hub/Application.h"

#include "Resources/Images/ImageKey.h"
#include "Resources/Loader.h"
#include "Support/TemporaryDirectory.h"
#include "Trellis/Services/CallInfo.h"
#include "Trellis/Services/Registry.h"

#include <gmock/gmock.h>

using testing::HasSubstr;

namespace {

struct ApplicationTest : testing::Test {
    // What the scripts left in the registry under this name, as text.
    static std::string stored(const std::string& name)
    {
        // A name without a value gives "nothing", so a script that stored no result shows up as a
        // plain mismatch.
        const zoRFL::Value value = zoSupport::ci().find<zoSupport::Registry>()->getKey(name);
        return value ? value.as<std::string>() : "nothing";
    }

    // Runs the action and gives what it wrote on the standard error stream.
    template <class Action>
    static std::string complaintOf(Action action)
    {
        // GoogleTest allows one capture of a stream at a time, so calls of this must not be
        // nested.
        testing::internal::CaptureStderr();
        action();
        return testing::internal::GetCapturedStderr();
    }

    TemporaryDirectory directory;
    zoSRV::Application application;
};

} // namespace

TEST_F(ApplicationTest, ResourcesOfTheApplicationAreThereFromTheStart)
{
    const zoRES::Loader& loader = *zoSupport::ci().find<zoRES::Loader>();
    ASSERT_TRUE(loader.findCatalog("Veldt"));
    for (const char* name : {"Veldt/SphereMap.png", "Veldt/ErrorHighlight.png",
                             "DMG//ModelingPlane", "DMG/PointSnapResult"}) {
        const auto image = zoRES::imageOf(loader.createImageKey(name, 0));
        ASSERT_TRUE(image) << name;
        EXPECT_EQ(image->pixelType(), hyImage::PixelType::Byte4) << name;
    }
    EXPECT_FALSE(zoRES::imageOf(loader.createImageKey("Veldt/Missing.png", 0)));
}

TEST_F(ApplicationTest, ArgumentsArriveInTheirOrderAsTexts)
{
    ASSERT_TRUE(application.runScript(LR"(
        zoSRV.setRegistryValue("test.join", function(...)
            zoSRV.setRegistryValue("test.joined", table.concat({ ... }, "|"))
        end))"));
    // The function is found by the name it was stored under. The empty second argument must keep
    // its place, hence the two bars in a row in "b||ä 1|a".
    ASSERT_TRUE(application.callFunction(L"test.join", {L"b", L"", L"ä 1", L"a"}));
    EXPECT_EQ(stored("test.joined"), "b||ä 1|a");

    // A script file gets its arguments both as `...` and in `arg`. The pattern keeps what follows
    // the last slash of arg[0], and #arg counts from 1, so it gives 2 here and not 3.
    directory.write("script.lua", R"(zoSRV.setRegistryValue("test.script",
        table.concat({ ... }, "|") .. " " .. arg[0]:match("[^/]*$") .. " " .. #arg))");
    ASSERT_TRUE(
        application.runScriptFile(hyString::asIString(directory / "script.lua"), {L"x", L"y"}));
    EXPECT_EQ(stored("test.script"), "x|y script.lua 2");
}

TEST_F(ApplicationTest, EveryKindOfFailureGivesFalseWithItsCause)
{
    // Level 0 keeps Lua from putting a position before the message.
    ASSERT_TRUE(application.runScript(LR"(
        zoSRV.setRegistryValue("test.fail", function(why) error(why, 0) end))"));
    directory.write("broken.lua", "this is not Lua");
    directory.write("raises.lua", "error('from the file', 0)");

    const std::pair<std::function<bool()>, const char*> cases[] = {
        {[&] { return application.runScript(L"error('from code', 0)"); }, "from code"},
        {[&] { return application.runScript(L"if then"); }, "unexpected symbol"},
        {[&] { return application.callFunction(L"test.fail", {L"by request"}); }, "by request"},
        {[&] { return application.callFunction(L"test.none", {}); }, "test.none"},
        {[&] {
             return application.runScriptFile(hyString::asIString(directory / "broken.lua"), {});
         },
         "broken.lua"},
        {[&] {
             return application.runScriptFile(hyString::asIString(directory / "raises.lua"), {});
         },
         "from the file"},
        {[&] { return application.runScriptFile(L"missing.lua", {}); }, "missing.lua"}};
    for (const auto& [action, cause] : cases) {
        // Starts as true, so that an action which never ran would fail the check below.
        bool succeeded = true;
        EXPECT_THAT(complaintOf([&] { succeeded = action(); }), HasSubstr(cause));
        EXPECT_FALSE(succeeded) << cause;
    }
    EXPECT_TRUE(application.runScript(L"local x = 1")) << "a failure does not stick";
}
