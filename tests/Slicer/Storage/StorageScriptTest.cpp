/*
 * Stores a slicing, support regions and a support graph from a Lua script and loads them again in
 * the same script, through the reflected bindings. The C++ side builds the objects, hands them
 * over as Lua globals and then checks the result of doString; the comparisons are the script's own
 * asserts.
 */
#include "Reflection/Conversions/Standard.h"
#include "Reflection/Value.h"
#include "Scriptwire/Marshalling.h"
#include "Scriptwire/Scriptwire.h"
#include "Slicer/Storage/Exposure.h"
#include "Slicer/Storage/StoredObjects.h"
#include "Support/TemporaryDirectory.h"

#include <gtest/gtest.h>

namespace {

TEST(StorageScripts, AScriptStoresAndLoadsSlicingsAndSupports)
{
    zoRFL::Database database;
    zoSLC::initializeReflection(&database);
    lua_State* lua = luaL_newstate();
    luaL_openlibs(lua);
    zoLC::initializeReflection(lua, &database);

    // Wraps a native object as a reflected value and pushes it on the Lua stack, from where
    // lua_setglobal pops it into the named global.
    const auto set = [&](const char* name, auto native) {
        zoLC::writeToLua(lua, *zoRFL::Value::of(&database, std::move(native)).stack());
        lua_setglobal(lua, name);
    };
    TemporaryDirectory folder;
    set("path", folder / "stored");
    set("slicing", stored::slicing());
    set("regions", stored::regions());
    set("graph", stored::graph(1000));

    std::string error;
    // A true result of open, run or close means failure in this script, hence assert(not ...). For
    // the missing path the result of open is ignored, and run has to report the failure.
    EXPECT_TRUE(zoLC::doString(lua, R"(
        local writer = orvn.Chunkstore.WriteContext.new()
        writer.open(path)
        zoSLC.writeSlicing(writer, slicing)
        zoSLC.writeSupportRegions(writer, regions)
        zoSLC.writeSupportGraph(writer, graph)
        assert(not writer.run() and not writer.close())

        local registry = orvn.Chunkstore.Registry.new()
        zoWFT.registerMessages(registry)
        zoSLC.registerMessages(registry)
        local reader = orvn.Chunkstore.ReadContext.new(registry)
        local read = {}
        zoSLC.addSlicingCallback(reader, function(s) read.slicing = s end)
        zoSLC.addSupportRegionsCallback(reader, function(r) read.regions = r end)
        zoSLC.addSupportGraphCallback(reader, function(g) read.graph = g end)
        assert(not reader.open(path))
        assert(not reader.run() and not reader.close())
        assert(read.slicing.numSlices == 3)
        assert(not read.regions.empty)
        assert(read.graph.nodeCount == graph.nodeCount and read.graph.arcCount == graph.arcCount)

        local damaged = orvn.Chunkstore.ReadContext.new(registry)
        damaged.open(path .. ".missing")
        assert(damaged.run()))",
                               error))
        << error;
    // Closing the state collects what its globals hold while the database is still alive.
    lua_close(lua);
}

} // namespace
