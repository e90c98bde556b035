// The triangle mesh of an object that gets printed, in the object's own coordinates.
#pragma once

#include "Keel/Color.h"
#include "Keel/OS/Filename.h"
#include "Scene/SubObject.h"
#include "Scene/Undo/Undoable.h"
#include "Weft/Boundaries.h"
#include "Weft/Mesh.h"
#include "Weft/Partition.h"
#include "Weft/Selection.h"

namespace zoDMD {

class WFTMesh : public Attribute {
public:
    WFTMesh(Object& owner, std::string name, hy::Reference<const zoWFT::Mesh> mesh);

    const std::string& name() const { return m_name; }
    hyUtil::Color getColor() const { return {0.8f, 0.8f, 0.8f}; }

    // Null only while the object is removed.
    const hy::Reference<const zoWFT::Mesh>& getMesh() const { return m_mesh.get(); }
    void setMesh(hy::Reference<const zoWFT::Mesh> mesh);

    // The file that the mesh was imported from, absolute; empty for one made otherwise. It is known
    // only while the program runs, so that a job can refuse to write over it.
    const hyOS::Filename& importedFrom() const { return m_importedFrom; }
    void setImportedFrom(hyOS::Filename file) { m_importedFrom = std::move(file); }

    bool visible() const { return m_visible.get(); }
    void setVisible(bool visible);

    // These two are derived from the mesh when first asked for.
    const hy::Reference<zoWFT::Partition>& getPartition() const;
    // The loops of open edges.
    const hy::Reference<zoWFT::Boundaries>& getBoundaries() const;

    bool needsRepair() const { return getMesh() && getMesh()->needsRepair(); }
    size_t getNumNonManifoldVertices() const { return defects().nonManifoldVertices.size(); }
    const std::vector<zoWFT::FaceID>& problemFaces() const { return defects().problemFaces; }
    std::vector<std::string> defectNames() const
    {
        return getMesh() ? defects().names() : std::vector<std::string>();
    }

    // A sub-object shares its selection. Null for a sub-object of another kind.
    hy::Reference<zoWFT::Selection> asSelection(const SubObject& part) const;
    SubObject selectionAsSubObject(hy::Reference<zoWFT::Selection> selection) const;

private:
    struct Derived {
        hy::Reference<const zoWFT::Mesh> source;
        hy::Reference<zoWFT::Partition> partition;
        hy::Reference<zoWFT::Boundaries> boundaries;
    };

    const zoWFT::MeshDefects& defects() const { return getMesh()->defects(); }
    Derived& derived() const;

    std::string m_name;
    hyOS::Filename m_importedFrom;
    Undoable<hy::Reference<const zoWFT::Mesh>> m_mesh;
    Undoable<bool> m_visible;
    mutable Derived m_derived;
};

} // namespace zoDMD
