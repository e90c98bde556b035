// Which shader draws a material.
#pragma once

#include "Patinor/Material.h"
#include "Render/Shaders/Shader.h"

namespace zoMGR {

// A layered material is drawn as its first layer. Null for a material that has no shader of its
// own (a planar projection) and for an empty stack.
hy::Reference<zoGR::Shader> mapMaterial(const hy::Reference<const zoMAT::Material>& material);

} // namespace zoMGR
