// Surfaces of revolution about the z axis. A profile is closed, with x the radius and y the height;
// one that runs counter-clockwise gives outward faces. Fewer than 3 steps count as 3.
#pragma once

#include "Shapes/Mesh/CompactMesh.h"
#include "Shapes/Polyline2d.h"

namespace hyModeling {

// A ring of vertices for every point, on the axis or not, joined by quads.
hy::Reference<hyGeom::CompactMesh> polylineRevolve(const hyGeom::Polyline2d& profile, int steps);

// Triangles, with one pole in place of each ring on the axis. Every piece between two poles but the
// first is turned inside out. Null for a profile that never leaves the axis.
hy::Reference<hyGeom::CompactMesh>
polylineWithPointsOnAxisRevolve(const hyGeom::Polyline2d& profile, int steps);

} // namespace hyModeling
