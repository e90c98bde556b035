// The draw of a mesh in the print-preparation scene: the editable mesh as WFTMeshDraw draws it, and
// then its supports, taken from its print state or generated there and then from their graph.
#pragma once

#include "Sceneview/MeshDraws/VDTMeshDrawPolicy.h"

namespace zoDMG {

class VDTMeshDraw : public WFTMeshDraw {
public:
    VDTMeshDraw(DocumentDraw* documentDraw, zoDMD::WFTMesh* mesh);

    // The support pieces as they are drawn, each of at most 65535 vertices.
    const std::vector<hy::Reference<hyGeom::CompactMesh>>& supportMeshes() const
    {
        return m_supportMeshes;
    }
    void updateSupports();

protected:
    void drawExtra(zoGR::Draw& draw, SelectionRange selection, SelectionRange candidates,
                   const hy::Reference<zoGR::DrawPolicy>& policy) override;
    void onObjectTxnModified() override;
    hy::Reference<WFTMeshDrawPolicy>
    drawPolicy(const hy::Reference<zoGR::DrawPolicy>& given) override
    {
        return policyOf<VDTMeshDrawPolicy>(given);
    }

private:
    void onSupportStructureModified();

    hyRTB::Connection m_supportConnection;
    std::vector<hy::Reference<hyGeom::CompactMesh>> m_supportMeshes;
};

// Installs this draw, the printer's draw and the policy into every document draw that the host
// announces, and gives every new document a fresh policy.
void veldtInitialize();

} // namespace zoDMG

ZO_REFLECT_CLASS(zoDMG::VDTMeshDraw, Unmanaged);
