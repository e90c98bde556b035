// One layer of a job's preview: a line strip and a colour for each toolpath drawn at its height.
#pragma once

#include "Keel/Color.h"
#include "Shapes/Mesh/CompactMesh.h"

#include <vector>

namespace zoTPD {

// What a preview may leave out, or draw in another way.
enum class PathRole { Travel, SparseFill, Other };

struct VisualizeLayer : hy::ReferenceCount {
    explicit VisualizeLayer(float height) : z(height) {}

    std::vector<hy::Reference<hyGeom::CompactMesh>> meshes;
    std::vector<hyUtil::Color> colors; // one for each mesh
    std::vector<PathRole> roles;       // likewise
    float z;                           // cm
};

} // namespace zoTPD
