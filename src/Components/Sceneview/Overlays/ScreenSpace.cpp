/*
 * Finds the published document camera and converts through it between pixels and world.
 */
#include "Sceneview/Overlays/ScreenSpace.h"

#include "Scene/Attributes/Camera.h"
#include "Trellis/Services/CallInfo.h"

namespace zoDMG {

hyGeom::Camera& documentCamera()
{
    return zoSupport::ci().find<zoDMD::Camera>()->get();
}

hyLinear::Line getWorldSpaceRay(const hyLinear::Point2& screen)
{
    return documentCamera().getWorldSpaceRay(screen);
}

double getScreenSpaceScale(const hyLinear::Point& point)
{
    return getScreenSpaceScale(documentCamera(), point);
}

double getScreenSpaceScale(const hyGeom::Camera& camera, const hyLinear::Point& point)
{
    // The depth is needed because in a perspective view a pixel spans more of the world farther
    // away.
    return camera.pixelScaleForDepth(camera.screenDepthAtPoint(point), 1.0);
}

} // namespace zoDMG
