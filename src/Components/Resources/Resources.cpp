/*
 * Hooks the library into the host by adding callbacks to the broadcaster's signals; the work
 * itself waits until each message is sent. The two entry points keep separate flags, so a host may
 * call either first, or both.
 */
#include "Resources/Resources.h"

#include "Resources/Exposure.h"
#include "Resources/Loader.h"
#include "Resources/Lua/Startup.h"
#include "Resources/Messages.h"
#include "Trellis/Services/Messages.h"

namespace zoRES {

using namespace zoSupport;

namespace {

constexpr Priority kPriority(3, 0);

void onInitializeReflection(InitializeReflectionMsg& message)
{
    exposeResources(message.getDB());
}

void onInitializeLua(InitializeLuaMsg& message)
{
    initializeLua(message.getState());
    installCatalogSearcher(message.getState());
}

void onReadResourceFiles(ReadResourceFilesMsg& message)
{
    message.loader()->addCatalog("Support");
}

void onDeviceCapabilities(DeviceCapabilitiesMsg&)
{
    // The message can come while no Loader is published, and then there is nothing to tell.
    if (auto* loader = ci().find<Loader>())
        loader->onDeviceCapabilitiesChanged();
}

} // namespace

void initialize()
{
    // This has its own flag, so an earlier direct call by the host does no harm.
    initializeReflection();

    static bool firstTime = true;
    if (auto* broadcaster = claimFirstTime(firstTime)) {
        broadcaster->getSignal<InitializeLuaMsg>(kPriority).addCallback(&onInitializeLua);
        broadcaster->getSignal<ReadResourceFilesMsg>(kPriority).addCallback(&onReadResourceFiles);
        broadcaster->getSignal<DeviceCapabilitiesMsg>(kPriority).addCallback(&onDeviceCapabilities);
    }
}

void initializeReflection()
{
    static bool firstTime = true;
    if (auto* broadcaster = claimFirstTime(firstTime)) {
        broadcaster->getSignal<InitializeReflectionMsg>(kPriority).addCallback(
            &onInitializeReflection);
    }
}

} // namespace zoRES
