#include "Slicer/Supports/Model/ConnectedFaceSet.h"

namespace zoSLC {

hy::Reference<zoWFT::Boundaries> ConnectedFaceSet::boundaries(const zoWFT::Mesh* mesh) const
{
    if (!m_boundaries && !m_faces.empty())
        m_boundaries = zoWFT::computeSubsetBoundaries(mesh, m_faces);
    return m_boundaries;
}

float ConnectedFaceSet::area(const zoWFT::Mesh* mesh) const
{
    const zoWFT::PositionAttribute& positions = mesh->getPosition3f();
    float sum = 0;
    for (zoWFT::FaceID face : m_faces) {
        const auto [a, b, c] = mesh->getFaceVertices(face);
        sum += 0.5f * cross(positions[b] - positions[a], positions[c] - positions[a]).length();
    }
    return sum;
}

} // namespace zoSLC
