#include "Resources/Lua/Startup.h"

#include "Keel/OS/DirectoryIterator.h"
#include "Resources/Loader.h"
#include "Scriptwire/LuaStack.h"
#include "Scriptwire/Scriptwire.h"
#include "Trellis/Debug.h"
#include "Trellis/Environment.h"
#include "Trellis/Services/CallInfo.h"

#include <array>

namespace zoRES {

using zoSupport::EnvCode;
using zoSupport::zo_printf;

namespace {

constexpr size_t kChunkPieceBytes = 1024;

Loader* publishedLoader()
{
    return zoSupport::ci().find<Loader>();
}

struct CatalogModule {
    hy::Reference<Catalog> catalog;
    hy::Reference<CatalogEntry> entry; // Null when the name leads nowhere.
};

// "Veldt/tools/move" is the entry "Lua/tools/move.lua" of the catalog "Veldt".
CatalogModule resolveModule(const std::string& name)
{
    const size_t slash = std::min(name.find('/'), name.size());
    const auto catalog = publishedLoader()->findCatalog(name.substr(0, slash));
    return {catalog, catalog ? catalog->findEntry("Lua" + name.substr(slash) + ".lua") : nullptr};
}

int loadCatalogModule(lua_State* state)
{
    const auto [catalog, entry] = resolveModule(luaL_checkstring(state, 1));
    if (entry && runCatalogEntry(state, catalog, entry))
        return 0;
    lua_pushliteral(state, "Load from resource catalog failed!");
    return 1;
}

int searchCatalogs(lua_State* state)
{
    if (!resolveModule(luaL_checkstring(state, 1)).entry)
        return 0;
    lua_pushcfunction(state, loadCatalogModule);
    return 1;
}

// Pushes the compiled chunk, or else the error.
bool loadChunk(lua_State* state, hyOS::IOStream& stream, const std::string& chunkName)
{
    struct Source {
        hyOS::IOStream& stream;
        std::array<char, kChunkPieceBytes> piece;
    } source{stream, {}};

    const lua_Reader readPiece = [](lua_State*, void* data, size_t* size) -> const char* {
        auto& [stream, piece] = *static_cast<Source*>(data);
        return stream.read(piece.data(), piece.size(), size) ? nullptr : piece.data();
    };
    return lua_load(state, readPiece, &source, chunkName.c_str(), "bt") == LUA_OK;
}

void requireInitFolder(lua_State* state)
{
    const hyOS::Filename folder = publishedLoader()->getLuaResourcePath().file(L"Init");
    for (const auto& entry : hyOS::DirectoryIterator(folder)) {
        const std::string module = "Init/" + hyString::asUTF8(entry.path.baseTrunk());
        std::string error;
        if (entry.isFile && !zoLC::require(state, module, error))
            zo_printf("Failed to load application init file: %s\n%s\n", module.c_str(),
                      error.c_str());
    }
}

void runUserInitFile(lua_State* state)
{
    const char* path = zoSupport::env(EnvCode::LuaInit);
    hyOS::FileStatus status;
    if (!path || hyOS::File(path).query(status) || !status.isFile)
        return;
    const zoLC::TopGuard guard(state);
    if (luaL_dofile(state, path))
        zo_printf("Failed to load ZO_LUA_INIT file: %s\n", path);
}

} // namespace

void initializeLua(lua_State* state)
{
    std::string path;
    if (const char* extraFolder = zoSupport::env(EnvCode::LuaPath))
        path = std::string(extraFolder) + "/?.lua;";
    path += hyString::asUTF8(publishedLoader()->getLuaResourcePath().getPath()) + "/?.lua";

    const zoLC::TopGuard guard(state);
    lua_getglobal(state, "package");
    zoLC::pushText(state, path);
    lua_setfield(state, -2, "path");
}

void installCatalogSearcher(lua_State* state)
{
    const zoLC::TopGuard guard(state);
    lua_getglobal(state, "package");
    lua_getfield(state, -1, "searchers");
    lua_pushcfunction(state, searchCatalogs);
    lua_rawseti(state, -2, static_cast<lua_Integer>(lua_rawlen(state, -2)) + 1);
}

void callInitFiles(lua_State* state)
{
    requireInitFolder(state);
    runUserInitFile(state);
}

bool runCatalogEntry(lua_State* state, hy::Reference<Catalog> catalog,
                     hy::Reference<CatalogEntry> entry)
{
    const zoLC::TopGuard guard(state);
    const std::string chunkName = catalog->name() + ".kres/" + entry->dir() + "/" + entry->name();
    const bool compiled = loadChunk(state, catalog->openStream(entry), chunkName);
    catalog->closeStream();
    if (compiled && lua_pcall(state, 0, 0, 0) == LUA_OK)
        return true;
    zo_printf("Failed to %s Lua file from catalog: %s\n  error: %s\n", compiled ? "run" : "load",
              chunkName.c_str(), zoLC::describeValue(state, -1).c_str());
    return false;
}

} // namespace zoRES
