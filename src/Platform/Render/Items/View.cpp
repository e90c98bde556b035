/*
 * Maps between a camera's view and its viewport's pixels, by building a camera for pixel
 * coordinates and by bounding a box in pixels.
 */
#include "Render/Items/View.h"

namespace zoGR {

using namespace hyLinear;

hyGeom::Camera screenSpaceCamera(const hyGeom::Camera& camera)
{
    const auto& [origin, size] = camera.getViewport();
    hyGeom::Camera screen;
    screen.setViewport(camera.getViewport());
    // Pixel y runs down and eye y up, so the viewport's origin goes to (0, 0) and, for 800 by 600,
    // its far corner to (800, -600).
    screen.setFrustum({true, {{0, -size.y}, {size.x, 0}}, {-1, 1}});
    screen.setWorldToEye(AffineMatrix().scale(1, -1, 1).translate(-origin.x, -origin.y, 0));
    return screen;
}

Range2d screenBounds(const hyGeom::Camera& camera, const Range3d& box)
{
    const auto& [origin, size] = camera.getViewport();
    Range2d bounds;
    // The corners' bounds enclose the projected box. An empty box gives empty bounds.
    for (int i = 0; i < 8 && !box.isEmpty(); ++i) {
        Point2 pixel;
        if (!camera.project(box.corner(i), pixel))
            return {origin, origin + size};
        bounds.include(pixel);
    }
    return bounds;
}

} // namespace zoGR
