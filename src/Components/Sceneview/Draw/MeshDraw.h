// Draws a plain mesh, one item for each of its sub-meshes. The mesh-drawing debug channel adds the
// edges of the triangles, with the open ones in yellow.
#pragma once

#include "Scene/Attributes/Mesh.h"
#include "Sceneview/Draw/ObjectDraw.h"

namespace zoDMG {

class MeshDraw : public ObjectDraw {
public:
    MeshDraw(DocumentDraw* documentDraw, zoDMD::Mesh* mesh);

protected:
    void onDraw(zoGR::DrawContext& context, SelectionRange selection, SelectionRange candidates,
                const hy::Reference<zoGR::DrawPolicy>& policy) override;
    SelectionItem onGetSubObjectItem(const zoGR::HitRecord& hit) override { return getItem(hit); }
    hy::Reference<SnapItemFactory> onCreateSnapItemFactory(const zoGR::HitRecord&) override;

private:
    zoDMD::Mesh& m_mesh;
    // Each sub-mesh, or a copy of it that has been given normals.
    std::vector<hy::Reference<const hyGeom::CompactMesh>> m_subMeshes;
};

} // namespace zoDMG
