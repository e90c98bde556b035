// What drawing and picking both need to know about a camera's view.
#pragma once

#include "Shapes/Camera.h"

namespace zoGR {

// The camera for screen-space items: it shows each (x, y) at that pixel of the same viewport.
hyGeom::Camera screenSpaceCamera(const hyGeom::Camera& camera);

// The pixels that a box may cover: the whole viewport when it reaches behind the eye.
hyLinear::Range2d screenBounds(const hyGeom::Camera& camera, const hyLinear::Range3d& box);

} // namespace zoGR
