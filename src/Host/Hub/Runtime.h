// Everything that runs without a window, started in the order that the libraries need: the
// services, the modules, the resources (loader, catalogs, string table), the database's error
// handler, the document, reflection and Lua. It shuts down in reverse: Lua, the document with its
// history, the loader, the cache and the database.
#pragma once

#include "Reflection/Database.h"
#include "Resources/LoaderService.h"
#include "Resources/Platform/DesktopImageIO.h"
#include "Scene/Document.h"
#include "Trellis/Cache/Manager.h"
#include "Trellis/Services/Domain.h"
#include "Trellis/Services/Registry.h"

struct lua_State;

namespace zoSRV {

// There is one at a time. What it publishes is found in the service registry.
class Runtime {
public:
    // What a host adds to the start-up. Any of the functions may be empty.
    struct Options {
        hyString::IString locale = L"en_US";
        // Calls the `initialize` of the host's own modules, once the broadcaster is there.
        std::function<void()> initializeModules;
        // Registers the host's own classes and functions, before Lua is bound to the database.
        std::function<void(zoRFL::Database*)> initializeReflection;
        // Receives the errors of scripts that native code calls, from the first one on.
        zoRFL::Database::ErrorHandler errorHandler;
    };

    Runtime(zoSupport::Domain& domain, const Options& options);
    ~Runtime();

    // Runs the scripts in "Lua/Init". The host first publishes whatever they expect of it.
    void runInitScripts();
    // Ends the scripts and lets go of all that they hold, for a host whose own objects must outlive
    // those. The destructor does it otherwise.
    void closeScripts();

    zoRFL::Database& database() { return m_database; }
    zoSupport::Registry& registry() { return m_registry; }
    zoRES::Loader& loader() { return *m_loader->get(); }
    zoDMD::Document& document() { return *m_document; }
    lua_State* lua() { return m_lua; }

private:
    void readResources(const Options& options);
    void exposeLibraries(const Options& options);

    // In the order of their start, but for the database, which has to outlive everything that
    // scripts hold; it is set up in its turn.
    zoRFL::Database m_database;
    zoSupport::PublishedObject<zoSupport::Broadcaster> m_broadcaster;
    zoSupport::PublishedObject<zoSupport::Registry> m_registry;
    zoSupport::Published<hyKRCache::Manager> m_cache;
    zoSupport::Published<zoSupport::Domain> m_domain;
    zoSupport::PublishedObject<zoRES::DesktopImageIO, zoRES::ImageIO> m_imageIO;
    zoSupport::RunningService<zoRES::LoaderService> m_loader;
    zoSupport::PublishedObject<zoDMA::TxnManager> m_history;
    std::unique_ptr<zoDMD::Document> m_document;
    lua_State* m_lua = nullptr;
};

} // namespace zoSRV
