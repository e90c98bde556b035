// The benchmark's own models. Each family grows in one respect, to show how time follows it.
#pragma once

#include "Support/Meshes.h"

namespace shapes {

// A ball of 7 cm with bumps and dents all over, and about this many triangles.
meshes::MeshRef knobblyBall(int triangles);
// The same ball 5 cm tall, of 400,000 triangles: 250 layers full of detail.
meshes::MeshRef detailedBall();
// A plate 3 mm thick, with holes 2.4 mm across and 4 mm apart.
meshes::MeshRef perforatedPlate(int holes);
// Separate posts 1 cm high, 6 mm apart.
meshes::MeshRef posts(int islands);
// A tube 3 cm across, of this many layers of 0.2 mm.
meshes::MeshRef tower(int layers);

} // namespace shapes
