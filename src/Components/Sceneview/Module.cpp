/*
 * Sets up reflection first, then runs the installers of both mesh draws.
 */
#include "Sceneview/Module.h"

#include "Sceneview/MeshDraws/VDTMeshDraw.h"
#include "Sceneview/Selection/Exposure.h"

namespace zoDMG {

void initialize()
{
    initializeReflection();
    veldtInitialize();
    wftInitialize();
}

} // namespace zoDMG
