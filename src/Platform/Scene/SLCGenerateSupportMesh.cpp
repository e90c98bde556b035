/*
 * Builds the support mesh from the object's stored graph and columns by way of supportMeshFor, and
 * hands it back without storing it.
 */
#include "Scene/SLCGenerateSupportMesh.h"

#include "Scene/Attributes/Transform.h"
#include "Scene/Attributes/VDTMeshState.h"
#include "Scene/Document.h"
#include "Scene/SupportsPlacement.h"

namespace zoDMA {

hy::Reference<hyGeom::CompactMesh> SLCGenerateSupportMesh::generateFromGraph()
{
    const auto* state = m_object.find<zoDMD::VDTMeshState>();
    if (!state || !state->hasSupportGraph())
        return nullptr;
    const zoDMD::Supports& supports = state->supports();
    auto mesh = zoDMD::supportMeshFor(m_object.document().printer().setup(), objToWorld(m_object),
                                      supports.graph.get(), supports.columns.get());
    // Reached even when the result is null for lack of support settings, but not when there is no
    // graph.
    m_progress.set(1);
    return mesh;
}

} // namespace zoDMA
