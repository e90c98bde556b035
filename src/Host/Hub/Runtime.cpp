/*
 * Starts the resources, the document, reflection and Lua in the order of their needs, and closes
 * Lua before the rest. The constructor body loads the resources, fills the reflection database and
 * only then binds a new Lua state to it; a broadcast after each of the last two steps lets
 * listeners add their own part. The init scripts wait for a separate call, which must come before
 * closeScripts() because that drops the Lua state.
 */
#include "Hub/Runtime.h"

#include "Hub/Exposure.h"
#include "Prepare/Scripting/Exposure.h"
#include "Reflection/Exposures/Foundation.h"
#include "Resources/Lua/Startup.h"
#include "Resources/Resources.h"
#include "Satchel/Exposure.h"
#include "Scene/Exposure.h"
#include "Scriptwire/Scriptwire.h"
#include "Slicer/AlgReflection.h"
#include "Slicer/Storage/Exposure.h"
#include "Torpedo/Exposure.h"
#include "Trellis/Services/Messages.h"

#include <lauxlib.h>
#include <lualib.h>

namespace zoSRV {

Runtime::Runtime(zoSupport::Domain& domain, const Options& options)
    : m_cache(hyKRCache::getKeyResourceManager()), m_domain(domain)
{
    zoRES::initialize();
    // Modules started here are in time to listen for both broadcasts.
    if (options.initializeModules)
        options.initializeModules();
    readResources(options);
    m_database.setErrorHandler(options.errorHandler);
    m_document = std::make_unique<zoDMD::Document>(m_history);
    exposeLibraries(options);

    m_lua = luaL_newstate();
    luaL_openlibs(m_lua);
    zoLC::initializeReflection(m_lua, &m_database);
    zoSupport::broadcast(zoSupport::InitializeLuaMsg(m_lua));
}

Runtime::~Runtime()
{
    // This runs before the members are destroyed, so Lua closes while the document and the
    // database still exist.
    closeScripts();
}

// Adding the service has every library add its own catalogs; these are the application's.
void Runtime::readResources(const Options& options)
{
    m_loader = zoSupport::addService<zoRES::LoaderService>();
    // loader() dereferences m_loader, so it can be used only once the service is assigned.
    loader().addCatalog("Veldt");
    loader().parseLuaFile(loader().getSceneviewImageResourcePath().file(L"DMG.lua"));
    loader().loadStringTable(options.locale);
}

void Runtime::exposeLibraries(const Options& options)
{
    for (auto* expose :
         {zoRFL::initializeBaseReflection, zoSLC::initializeAlgReflection,
          zoSLC::initializeReflection, zoTPD::initializeReflection, zoPF::initializeReflection,
          zoDMD::initializeReflection, zoPRP::initializeReflection, zoSRV::initializeReflection})
        expose(&m_database);
    if (options.initializeReflection)
        options.initializeReflection(&m_database);
    zoSupport::broadcast(zoSupport::InitializeReflectionMsg(&m_database));
}

void Runtime::runInitScripts()
{
    zoRES::callInitFiles(m_lua);
}

void Runtime::closeScripts()
{
    // The registry can hold script functions, so it is emptied while their Lua state is still
    // open.
    registry() = {};
    // The exchange leaves null behind, so the destructor does not close the state again after a
    // host has called this.
    if (m_lua)
        lua_close(std::exchange(m_lua, nullptr));
}

} // namespace zoSRV
