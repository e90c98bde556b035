#include "Sceneview/Module.h"

#include "Resources/Loader.h"
#include "Resources/Messages.h"
#include "Sceneview/MeshDraws/VDTMeshDraw.h"
#include "Sceneview/Priorities.h"
#include "Sceneview/Selection/Exposure.h"

namespace zoDMG {

namespace {

void onReadResourceFiles(zoRES::ReadResourceFilesMsg& message)
{
    zoRES::Loader& loader = *message.loader();
    loader.addCatalog("Veldt");
    loader.parseLuaFile(hyOS::Filename(loader.getSceneviewImageResourcePath().getPath()) /
                        "DMG.lua");
}

} // namespace

void initialize()
{
    initializeReflection();
    veldtInitialize();
    wftInitialize();

    static bool firstTime = true;
    if (auto* broadcaster = zoSupport::claimFirstTime(firstTime))
        broadcaster->getSignal<zoRES::ReadResourceFilesMsg>(kScenePriority)
            .addCallback(&onReadResourceFiles);
}

} // namespace zoDMG
