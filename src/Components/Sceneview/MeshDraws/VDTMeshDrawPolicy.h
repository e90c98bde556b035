// How meshes prepared for printing look: the printer's look, selection, repair and fit colours,
// isolation and highlighting from the registry, clipping planes, outlines, the error display, the
// checker of overhangs and the look of supports.
#pragma once

#include "Keel/Linear/Plane.h"
#include "Sceneview/MeshDraws/WFTMeshDraw.h"

#include <list>

namespace zoDMG {

class VDTMeshDrawPolicy : public WFTMeshDrawPolicy {
public:
    struct ClippingPlane {
        hyLinear::Plane plane;
        bool selectionOnly = false; // cuts the selected mesh alone
    };

    // Each setter redraws every print-preparation mesh when the value changes. Without a published
    // document draw they only store.
    void setIsolationMode(bool on) { change(m_isolationMode, on); }
    bool isolationMode() const { return m_isolationMode; }
    void setHighlightMode(bool on) { change(m_highlightMode, on); }
    bool highlightMode() const { return m_highlightMode; }
    void setWireframeMode(bool on) { change(m_wireframeMode, on); }
    bool wireframeMode() const { return m_wireframeMode; }
    void setShowErrorsMode(bool on) { change(m_showErrorsMode, on); }
    bool showErrorsMode() const { return m_showErrorsMode; }
    void modified();

    void addClippingPlane(const hyLinear::Plane& plane);
    void addSelectionClippingPlane(const hyLinear::Plane& plane);
    // Redraws also when there were none.
    void clearClippingPlanes();
    const std::list<ClippingPlane>& clippingPlanes() const { return m_clippingPlanes; }

    bool shouldDraw(const zoDMD::WFTMesh* mesh) override;
    void drawPartitionTriangles(zoGR::Draw& draw, const zoDMD::WFTMesh* mesh, int part,
                                hy::Reference<zoGR::Mesh> partMesh, bool candidate,
                                bool selected) override;
    void drawPartitionEdges(zoGR::Draw& draw, const zoDMD::WFTMesh* mesh, int part,
                            hy::Reference<zoGR::Mesh> partMesh, bool candidate,
                            bool selected) override;
    void drawExtra(zoGR::Draw& draw, const zoDMD::WFTMesh* mesh, bool candidate,
                   bool selected) override;
    void shadeOverhangFaces(zoGR::Draw& draw) override;
    // A support piece.
    void drawCompactMesh(zoGR::Draw& draw, bool pickable, bool selected,
                         const hy::Reference<hyGeom::CompactMesh>& mesh);

private:
    void change(bool& mode, bool on);
    void addClippingPlanes(zoGR::Shader& shader, bool selected) const;

    std::list<ClippingPlane> m_clippingPlanes;
    bool m_isolationMode = false;
    bool m_highlightMode = false;
    bool m_wireframeMode = false;
    bool m_showErrorsMode = false;
};

} // namespace zoDMG

ZO_REFLECT_CLASS(zoDMG::VDTMeshDrawPolicy, RefCounted);
