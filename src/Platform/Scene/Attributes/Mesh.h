// Geometry that is only shown, never edited or printed: triangle meshes, each with its own texture.
#pragma once

#include "Resources/Images/ImageKey.h"
#include "Scene/Undo/Undoable.h"
#include "Shapes/Mesh/CompactMesh.h"

namespace zoDMD {

class Mesh : public Attribute {
public:
    struct SubMesh {
        hy::Reference<hyGeom::CompactMesh> mesh;
        zoRES::ImageKey image; // null without a texture
    };

    Mesh(Object& owner, std::vector<SubMesh> subMeshes)
        : Attribute(owner), m_subMeshes(std::move(subMeshes)), m_visible(*this, true)
    {}

    int numSubMeshes() const { return int(m_subMeshes.size()); }
    const hy::Reference<hyGeom::CompactMesh>& getSubMesh(int i) const
    {
        return m_subMeshes.at(i).mesh;
    }
    const zoRES::ImageKey& getSubMeshImageKey(int i) const { return m_subMeshes.at(i).image; }

    bool visible() const { return m_visible.get(); }
    void setVisible(bool visible)
    {
        m_visible.set(visible);
        notify(TypedMod<Mesh>(this));
    }

private:
    std::vector<SubMesh> m_subMeshes;
    Undoable<bool> m_visible;
};

} // namespace zoDMD
