// Between pixels and the world, as the published document camera sees it.
#pragma once

#include "Shapes/Camera.h"

namespace zoDMG {

// A zoDMD::Camera must be published.
hyGeom::Camera& documentCamera();

hyLinear::Line getWorldSpaceRay(const hyLinear::Point2& screen);

// The world size of one pixel at the point.
double getScreenSpaceScale(const hyLinear::Point& point);
double getScreenSpaceScale(const hyGeom::Camera& camera, const hyLinear::Point& point);

} // namespace zoDMG
