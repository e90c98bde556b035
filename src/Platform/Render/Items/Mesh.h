// Geometry as it is drawn and picked. A mesh never changes, so it is sent to the device once and
// indexed for rays once, however many items show it and wherever they stand.
#pragma once

#include "Shapes/Mesh/CompactMesh.h"

#include <memory>
#include <string_view>

namespace hyGeom {
class RayCaster;
}

namespace zoGR {

enum class Primitive { Points, Lines, Triangles };

// The per-vertex arrays of somebody else, who is kept alive. Several meshes may share them.
class VertexArrays : public hy::ReferenceCount {
public:
    // The floats of one array; none when the vertices lack it.
    struct View {
        const void* data = nullptr;
        size_t bytes = 0;
    };

    explicit VertexArrays(hy::Reference<const hyGeom::PointMesh> mesh);
    VertexArrays(hy::Reference<const hyThread::ReferenceCount> owner,
                 const std::vector<hyGeom::MeshVertex>& positions,
                 const std::vector<hyLinear::VectorFlt>& normals);

    const std::vector<hyGeom::MeshVertex>& positions() const { return m_positions; }
    // By the names that hyGeom::PointMesh gives its arrays.
    View find(std::string_view name) const;

private:
    hy::Reference<const hyThread::ReferenceCount> m_owner;
    const std::vector<hyGeom::MeshVertex>& m_positions;
    const std::vector<hyLinear::VectorFlt>& m_normals;
    const std::vector<hyLinear::Point2Flt>* m_uvs = nullptr;
    const std::vector<hyUtil::Color>* m_colors = nullptr;
};

class Mesh : public hy::ReferenceCount {
public:
    // Asked for lines, a mesh that has none gives the edges of its triangles.
    Mesh(hy::Reference<const hyGeom::CompactMesh> mesh, Primitive primitive);
    Mesh(hy::Reference<const VertexArrays> vertices, const hyGeom::MeshSequenceShort& strips);
    ~Mesh() override;

    Primitive primitive() const { return m_primitive; }
    const hy::Reference<const VertexArrays>& vertices() const { return m_vertices; }
    // One, two or three for each primitive.
    const std::vector<uint32_t>& indices() const { return m_indices; }
    // Of the vertices in use.
    const hyLinear::Range3d& bounds() const { return m_bounds; }

    // For triangles only. Built when first asked for.
    const hyGeom::RayCaster& rayCaster() const;

private:
    void measure();

    Primitive m_primitive;
    hy::Reference<const VertexArrays> m_vertices;
    std::vector<uint32_t> m_indices;
    hyLinear::Range3d m_bounds;
    mutable std::unique_ptr<hyGeom::RayCaster> m_rayCaster;
};

} // namespace zoGR
