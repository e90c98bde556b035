// What a mesh has been given for printing: its supports, all in the mesh's own coordinates.
#pragma once

#include "Scene/Supports.h"
#include "Scene/Undo/Undoable.h"

namespace zoDMD {

class VDTMeshState : public Attribute {
public:
    explicit VDTMeshState(Object& owner) : Attribute(owner), m_supports(*this, {}) {}

    const Supports& supports() const { return m_supports.get(); }
    void setSupports(Supports supports);

    bool hasSupportGraph() const { return bool(supports().graph); }
    // Each is null when there is none.
    const hy::Reference<zoSLC::SupportRegions>& supportRegions() const
    {
        return supports().regions;
    }
    const hy::Reference<hyGeom::CompactMesh>& supportMesh() const { return supports().mesh; }
    // The lowest points as vertices, and the lowest edges and the rims of the overhangs as lines.
    hy::Reference<hyGeom::CompactMesh> supportPointsMesh() const;
    hy::Reference<hyGeom::CompactMesh> supportRegionsMesh() const;

    hyRTB::SignalBase sigSupportStructureModified;

private:
    Undoable<Supports> m_supports;
};

} // namespace zoDMD
