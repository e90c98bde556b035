// A mesh's corners and normals in world coordinates, in single precision like the mesh's own.
#pragma once

#include "Keel/Linear/AffineMatrix.h"
#include "Weft/Mesh.h"

namespace zoSLC {

class PlacedSurface {
public:
    // The mesh must outlive this.
    PlacedSurface(const zoWFT::Mesh& mesh, const hyLinear::AffineMatrix& transform)
        : m_mesh(mesh), m_transform(transform), m_normalMatrix(transform.normalMatrix())
    {}

    const zoWFT::Mesh& mesh() const { return m_mesh; }
    const hyLinear::AffineMatrixFlt& transform() const { return m_transform; }

    hyLinear::Point position(zoWFT::VertexID vertex) const
    {
        return m_mesh.getPosition3f()[vertex] * m_transform;
    }
    std::array<hyLinear::Point, 3> corners(zoWFT::FaceID face) const
    {
        const auto& [a, b, c] = m_mesh.getFaceVertices(face);
        return {position(a), position(b), position(c)};
    }
    hyLinear::NormalFlt normal(const hyLinear::VectorFlt& meshNormal) const
    {
        return meshNormal * m_normalMatrix;
    }

private:
    const zoWFT::Mesh& m_mesh;
    hyLinear::AffineMatrixFlt m_transform;
    hyLinear::AffineMatrixFlt m_normalMatrix;
};

} // namespace zoSLC
