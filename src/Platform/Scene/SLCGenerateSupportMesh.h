// Gives a mesh's supports their triangles, where only their graph is known.
#pragma once

#include "Keel/Progress.h"
#include "Scene/Attributes/WFTMesh.h"
#include "Shapes/Mesh/CompactMesh.h"

namespace zoDMA {

class SLCGenerateSupportMesh {
public:
    // Both must outlive this.
    SLCGenerateSupportMesh(const zoDMD::WFTMesh* mesh, hyUtil::Progress& progress)
        : m_object(*mesh->owner()), m_progress(progress)
    {}

    // In the mesh's own coordinates, for its placement and the document's printer and profile. Null
    // without a graph, and for a profile without support settings. The document stays as it is.
    hy::Reference<hyGeom::CompactMesh> generateFromGraph();

private:
    const zoDMD::Object& m_object;
    hyUtil::Progress& m_progress;
};

} // namespace zoDMA
