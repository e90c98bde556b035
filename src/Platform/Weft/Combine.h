// New meshes from placed ones.
#pragma once

#include "Keel/Linear/AffineMatrix.h"
#include "Weft/Mesh.h"

namespace zoWFT {

struct PlacedMesh {
    hy::Reference<const Mesh> mesh;
    hyLinear::AffineMatrix placement;
};

// One mesh that holds every body where its placement puts it. Bodies share no vertices, also where
// they touch, and a mirrored body is rewound so that it still faces outward.
hy::Reference<Mesh> combineMeshes(const std::vector<PlacedMesh>& bodies);

} // namespace zoWFT
