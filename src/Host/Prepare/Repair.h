// Heals a mesh and leaves it facing outward. It neither welds nor fills holes.
#pragma once

#include "Prepare/Model.h"

namespace zoPRP {

// Throws Failure when the surface has only one side, or when nothing sound is left of it.
hy::Reference<const zoWFT::Mesh> repairedMesh(const Model& model);

} // namespace zoPRP
