/*
 * Runs Lua scripts against catalogs, loose script files and image keys in a temporary folder tree,
 * and checks both their results and what the library prints. A test first writes its files, packs
 * and environment variables and then calls startLua, which fills the reflection database and hands
 * it to the Lua state. Scripts go through run, which fails the test on a script error, so most
 * checks are Lua assert calls inside the script text. The "host" functions lead back from a script
 * to the loader and image IO of the fixture.
 */
#include "Reflection/ExposeFunction.h"
#include "Reflection/Exposures/Foundation.h"
#include "Resources/Exposure.h"
#include "Resources/Lua/Startup.h"
#include "Resources/ObjectKeys.h"
#include "ResourcesFixture.h"
#include "Scriptwire/Scriptwire.h"

using namespace zoRES;
using testing::HasSubstr;

namespace {

// The state exists from construction on, but the library enters it only in startLua, so a test can
// still prepare folders and variables before that call.
class Scripting : public ResourcesFixture {
protected:
    ~Scripting() override
    {
        // Closing the state runs the finalizers of all remaining Lua objects. The handle count can
        // reach zero only after that, so this must come before the check.
        lua_close(state);
        EXPECT_EQ(database.getHandleCount(), 0u);
    }

    void startLua()
    {
        zoRES::initialize(); // A second call, which must add nothing.
        zoRFL::initializeBaseReflection(&database);
        zoSupport::broadcast(zoSupport::InitializeReflectionMsg(&database));
        // Several of these lambdas capture the fixture, so they may run only while it is alive;
        // the destructor closes the state first.
        zoRFL::ExposeFunction(&database, "host")
            .function("loader", [this] { return &loader; })
            .function("io", [this]() -> ImageIO* { return &io; })
            .function("image", imageOf)
            .function("width", [](ImageKey key) { return key->xSize(); })
            .function("same", [](ImageKey a, ImageKey b) { return a == b; })
            .function("domainKey", [] { return hyKRCache::Key<DomainKeyData>::create(nullptr); });
        luaL_openlibs(state);
        zoLC::initializeReflection(state, &database);
        zoSupport::broadcast(zoSupport::InitializeLuaMsg(state));
    }

    // Returns what the library printed meanwhile.
    std::string run(const std::string& script)
    {
        // A script failure arrives in this string instead of as an exception. The stack check then
        // catches a call that leaves values behind.
        std::string error;
        const std::string printed = printedBy([&] { zoLC::doString(state, script, error); });
        EXPECT_EQ(error, "");
        EXPECT_EQ(lua_gettop(state), 0);
        return printed;
    }

    lua_State* state = luaL_newstate();
};

} // namespace

TEST_F(Scripting, ModulesComeFromTheExtraFolderThenTheInstalledOneThenCatalogs)
{
    // Set before startLua, and kept for the whole test because the modules are looked up later,
    // when require runs.
    const ScopedVariable extraFolder("ZO_LUA_PATH", root / "extra");
    root.write("extra/both.lua", "return 'extra'");
    root.write("installed/Lua/both.lua", "return 'installed'");
    root.write("installed/Lua/Pack/file.lua", "return 'installed'");
    // The long comment puts the code of deep/long.lua beyond the first 3000 bytes, so `ran` is set
    // only if the whole entry reaches Lua. The 5 it returns is dropped: require yields true for a
    // module from a catalog.
    pack("Pack", {{"Lua/file.lua", "error('hidden by the file')"},
                  {"Lua/deep/long.lua", "--" + std::string(3000, '-') + "\nran = true return 5"},
                  {"Lua.lua", "top = true"}});
    loader.addCatalog("Pack");
    startLua();
    // Standard Lua has four searchers, so five means that exactly one was added in spite of the
    // repeated initialize. A bare "Pack" runs the catalog's Lua.lua.
    EXPECT_EQ(run(R"(
        assert(#package.searchers == 5)
        assert(require "both" == "extra" and require "Pack/file" == "installed")
        assert(require "Pack/deep/long" == true and ran)
        assert(require "Pack" and top)
        assert(not pcall(require, "Pack/none") and not pcall(require, "None/file"))
    )"),
              "");
}

TEST_F(Scripting, AFailedCatalogModuleIsPrintedNotRaised)
{
    // One module fails to compile and the other fails while running. Level 0 keeps Lua from
    // putting a position before the message, so the text printed for it can be compared exactly.
    pack("Pack", {{"Lua/garbled.lua", "("}, {"Lua/raising.lua", "error('no', 0)"}});
    loader.addCatalog("Pack");
    startLua();
    // The require call succeeds and yields the failure text as the module's value; only the
    // printed output names the entry.
    EXPECT_THAT(run("assert(require 'Pack/garbled' == 'Load from resource catalog failed!')"),
                HasSubstr("Failed to load Lua file from catalog: Pack.kres/Lua/garbled.lua\n"));
    EXPECT_EQ(run("assert(require 'Pack/raising' == 'Load from resource catalog failed!')"),
              "Failed to run Lua file from catalog: Pack.kres/Lua/raising.lua\n  error: no\n");
}

TEST_F(Scripting, StartUpScriptsRunInOrderPastFailures)
{
    root.write("installed/Lua/Init/a.lua", "log = 'a'");
    // The letter is appended before the error is raised, so `log` shows that b ran up to its
    // failure and that c still followed.
    root.write("installed/Lua/Init/b.lua", "log = log .. 'b' error('b fails')");
    // A quote and a bracket in the name would end a string literal early if the name were pasted
    // unescaped into Lua source.
    root.write("installed/Lua/Init/c\").lua", "log = log .. 'c'");
    // Scripts in subfolders are not run, so no 'd' may turn up in the log.
    root.write("installed/Lua/Init/folder/d.lua", "log = log .. 'd'");
    // An error() without a value raises nil, so the printed line ends with the path.
    const ScopedVariable last("ZO_LUA_INIT", root.write("last.lua", "log = log .. '!' error()"));
    startLua();

    const std::string printed = printedBy([&] { callInitFiles(state); });
    EXPECT_THAT(printed, testing::StartsWith("Failed to load application init file: Init/b\n"));
    EXPECT_THAT(printed,
                testing::EndsWith("Failed to load ZO_LUA_INIT file: " + root / "last.lua\n"));
    run("assert(log == 'abc!', log)");
}

TEST_F(Scripting, ScriptsExploreCatalogs)
{
    pack("Pack", {{"a/b.txt", "12345"}, {"c.txt", "1"}});
    startLua();
    // Reloading inside the loop checks that an iteration under way survives it. A catalog made by
    // a script stays unknown to the loader until addCatalog. The names are joined without a
    // separator, so "PackSupport" means Pack and then Support.
    run(R"(
        local loader = host.loader()
        local own = zoRES.Catalog.new("Pack")
        assert(own.name == "Pack" and not loader.findCatalog("Pack"))
        local paths = ""
        for pair in own.entries() do
            paths = paths .. pair[1] .. " "
            own.reload()
        end
        assert(paths == "a/b.txt c.txt ", paths)
        local entry = own.findEntry("a/b.txt")
        assert(entry.dir == "a" and entry.name == "b.txt" and entry.size == 5 and entry.index == 0)

        loader.addCatalog("Pack")
        local names = ""
        for pair in loader.catalogs() do names = names .. pair[1] end
        assert(names == "PackSupport")

        -- The stream outlives the file and the catalog that it came from.
        local stream = own.openStream(entry)
        own.openStream(nil)
        own.reload()
        own = nil
        collectgarbage()
        assert(tostring(stream):find("CatalogFile"), tostring(stream))
    )");
}

TEST_F(Scripting, ANameServesWhereAnImageKeyIsExpected)
{
    // The two images share a name and differ in width, 3 against 8, so the width tells which
    // folder served the name.
    pack("Pack", {{"bitmaps/a.png", png(3, 1)}, {"icons/a.png", png(8, 1)}});
    loader.addCatalog("Pack");
    startLua();
    // A missing name and a key of another kind both arrive as nil, whereas an unrelated object
    // such as the loader raises an error. Saving nil returns false and leaves the file from the
    // first save readable. After the folder name changes, the same string gives the other image.
    run(R"(
        local loader, io = host.loader(), host.io()
        local key = loader.createImageKey("Pack/a.png", 0)
        assert(host.width(key) == 3 and host.same(key, "Pack/a.png"))
        assert(host.same(nil, "Pack/none.png") and host.same(nil, host.domainKey()))
        assert(not pcall(host.width, loader))

        local file = io.resourceDirectory .. "/saved.png"
        assert(io.save(host.image(key), file) and not io.save(nil, file))
        assert(host.width(zoRES.FilenameImageKey.create(file)) == 3)
        assert(host.width(zoRES.UniqueImageKey.create(host.image(key))) == 3)

        loader.findCatalog("Pack").bitmapDirectoryName = "icons"
        assert(host.width("Pack/a.png") == 8)
        assert(zoRES.tr("KEY") == "KEY")
    )");
}
