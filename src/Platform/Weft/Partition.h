// A mesh in the forms that drawing and ray casting need: parts small enough for 16-bit indices,
// and a spatial index. Each form is made when first asked for, and then shared by all threads.
#pragma once

#include "Shapes/Mesh/MeshSequence.h"
#include "Weft/Mesh.h"

#include <map>

namespace hyGeom {
class RayCaster;
}

namespace zoWFT {

// A run of consecutive triangles over vertices of its own, which are split along hard edges.
class Part {
public:
    static constexpr size_t kMaxVertices = hyGeom::MeshSequenceShort::kRestart - 1;

    const std::vector<hyGeom::MeshVertex>& vertices() const { return m_vertices; }
    const std::vector<hyLinear::VectorFlt>& normals() const { return m_normals; }
    const hyGeom::MeshSequenceShort& drawStrips() const { return m_strips; }
    hyGeom::RefMesh refMesh() const
    {
        return {m_vertices.data(), int(m_vertices.size()), &m_strips};
    }

private:
    friend class Partition;

    FaceID m_firstFace = 0;
    std::vector<hyGeom::MeshVertex> m_vertices;
    std::vector<hyLinear::VectorFlt> m_normals;
    hyGeom::MeshSequenceShort m_strips; // one for each triangle, in order
};

class Partition : public hyThread::ReferenceCount {
public:
    explicit Partition(hy::Reference<const Mesh> mesh);
    ~Partition() override;

    const Mesh& mesh() const { return *m_mesh; }

    // Together the parts hold each triangle once, in its winding.
    int size() const { return int(parts().size()); }
    const Part& part(int i) const { return parts()[i]; }

    // Strips that draw these faces over their parts' vertices, by part. Unknown ids are ignored.
    template <class Faces>
    std::map<int, hyGeom::MeshSequenceShort> stripsOfFaces(const Faces& faces) const
    {
        std::map<int, hyGeom::MeshSequenceShort> strips;
        for (FaceID face : faces)
            addStripOfFace(face, strips);
        return strips;
    }

    // Its triangles are numbered by index. See IntersectWithRay.
    const hyGeom::RayCaster& rayCaster() const;

private:
    struct Parts;
    struct Caster;

    const std::vector<Part>& parts() const;
    void addStripOfFace(FaceID face, std::map<int, hyGeom::MeshSequenceShort>& strips) const;

    hy::Reference<const Mesh> m_mesh;
    Lazy<Parts> m_parts;
    Lazy<Caster> m_caster;
};

} // namespace zoWFT
