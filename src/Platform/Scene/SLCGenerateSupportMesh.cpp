#include "Scene/SLCGenerateSupportMesh.h"

#include "Scene/Attributes/Transform.h"
#include "Scene/Attributes/VDTMeshState.h"
#include "Scene/Document.h"
#include "Slicer/Supports/Meshing/TreeMesher.h"

namespace zoDMA {

hy::Reference<hyGeom::CompactMesh> SLCGenerateSupportMesh::generateFromGraph()
{
    const auto* state = m_object.find<zoDMD::VDTMeshState>();
    if (!state || !state->hasSupportGraph())
        return nullptr;

    const zoDMD::PrintSetup& setup = m_object.document().printer().setup();
    try {
        const zoSLC::TreeMesher mesher({setup.profile, setup.printerType}, objToWorld(m_object));
        auto mesh = mesher.constructMesh(*state->supports().graph);
        m_progress.set(1);
        return mesh;
    } catch (const hyUtil::JSON::Exception&) {
        return nullptr;
    }
}

} // namespace zoDMA
