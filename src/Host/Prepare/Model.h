// A mesh where it stands on the plate. Models share only what never changes, so a copy can be
// handed to another thread while the document goes on being edited.
#pragma once

#include "Keel/Linear/AffineMatrix.h"
#include "Shapes/Mesh/CompactMesh.h"
#include "Weft/Mesh.h"

#include <string>

namespace zoPRP {

struct Model {
    std::string name;
    hy::Reference<const zoWFT::Mesh> mesh;
    hyLinear::AffineMatrix placement;
    hy::Reference<const hyGeom::CompactMesh> supports; // in the mesh's coordinates; may be null

    // The room that it takes in the world, with what stands above the plate of its supports.
    hyLinear::Range3d bounds() const;
};

} // namespace zoPRP
