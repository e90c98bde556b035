// The draw of an editable mesh, one render mesh for each part of its partition, and its default
// policy. The draw lays out the steps; the policy found for the draw's class decides each.
#pragma once

#include "Render/Items/DrawPolicy.h"
#include "Scene/Attributes/WFTMesh.h"
#include "Sceneview/Draw/ObjectDraw.h"

#include <map>

namespace zoDMG {

class WFTMeshDrawPolicy : public zoGR::DrawPolicy {
public:
    // A change shows at the next draw of the mesh; none asks for one.
    void setShowEdges(bool show) { m_showEdges = show; }
    bool showEdges() const { return m_showEdges; }
    void setShowOverhangs(bool show) { m_showOverhangs = show; }
    bool showOverhangs() const { return m_showOverhangs; }
    void setShowParts(bool show) { m_showParts = show; }
    bool showParts() const { return m_showParts; }

    virtual bool shouldDraw(const zoDMD::WFTMesh*) { return true; }
    virtual void drawPartitionTriangles(zoGR::Draw& draw, const zoDMD::WFTMesh* mesh, int part,
                                        hy::Reference<zoGR::Mesh> partMesh, bool candidate,
                                        bool selected);
    virtual void drawPartitionEdges(zoGR::Draw&, const zoDMD::WFTMesh*, int,
                                    hy::Reference<zoGR::Mesh>, bool, bool)
    {}
    virtual void drawExtra(zoGR::Draw& draw, const zoDMD::WFTMesh* mesh, bool candidate,
                           bool selected);
    virtual void shadeSelectedFaces(zoGR::Draw& draw);
    virtual void shadeOverhangFaces(zoGR::Draw& draw);

private:
    bool m_showEdges = false;
    bool m_showOverhangs = false;
    bool m_showParts = false;
};

class WFTMeshDraw : public ObjectDraw {
public:
    WFTMeshDraw(DocumentDraw* documentDraw, zoDMD::WFTMesh* mesh);
    ~WFTMeshDraw() override;

    // The object's first mesh attribute, or null.
    zoDMD::WFTMesh* getMesh() const;
    // Applied after the object's world transform.
    void setClientTransform(const hyLinear::AffineMatrix& transform);
    const hyLinear::AffineMatrix& clientTransform() const { return m_clientTransform; }

protected:
    void onDraw(zoGR::DrawContext& context, SelectionRange selection, SelectionRange candidates,
                const hy::Reference<zoGR::DrawPolicy>& policy) override;
    void onObjectModified(const zoDMD::Modification& change) override;
    void onObjectTxnModified() override;
    virtual void drawExtra(zoGR::Draw&, SelectionRange, SelectionRange,
                           const hy::Reference<zoGR::DrawPolicy>&)
    {}

    // A policy of class P: the one given when it is one, else a default one, since a script may
    // have popped the last policy or installed one of another class.
    template <class P>
    static hy::Reference<P> policyOf(const hy::Reference<zoGR::DrawPolicy>& given)
    {
        hy::Reference<P> policy = hy::dynamicCast<P>(given);
        return policy ? policy : hy::make<P>();
    }
    virtual hy::Reference<WFTMeshDrawPolicy>
    drawPolicy(const hy::Reference<zoGR::DrawPolicy>& given)
    {
        return policyOf<WFTMeshDrawPolicy>(given);
    }

private:
    struct Impl;

    void buildPartMeshes(const zoDMD::WFTMesh& mesh);
    std::vector<hy::Reference<zoGR::Mesh>>
    faceMeshes(const zoDMD::WFTMesh& mesh, const std::vector<zoWFT::FaceID>& faces,
               std::map<int, hyGeom::MeshSequenceShort>& sequences) const;

    std::unique_ptr<Impl> m_impl;
    hyLinear::AffineMatrix m_clientTransform;
};

// Installs the draw and its policy into every document draw that the host announces.
void wftInitialize();

} // namespace zoDMG

ZO_REFLECT_CLASS(zoDMG::WFTMeshDraw, Unmanaged);
ZO_REFLECT_CLASS(zoDMG::WFTMeshDrawPolicy, RefCounted);
