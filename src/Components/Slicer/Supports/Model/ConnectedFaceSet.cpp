/*
 * Measures a set of triangles, finds its boundary loops on demand and moves both through packet
 * files. The loops are a cache beside the face ids: writing stores what is kept and computes
 * nothing. Inserting faces does not refresh that cache.
 */
#include "Slicer/Supports/Model/ConnectedFaceSet.h"

#include "Weft/Storage/EdgeStorage.h"

namespace zoSLC {

hy::Reference<zoWFT::Boundaries> ConnectedFaceSet::boundaries(const zoWFT::Mesh* mesh) const
{
    // An empty set keeps nothing, so the loops are still computed once it has faces.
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
        // Half the cross product's length: sides (2, 0, 0) and (0, 3, 0) give 6, hence an area of
        // 3.
        sum += 0.5f * cross(positions[b] - positions[a], positions[c] - positions[a]).length();
    }
    return sum;
}

void ConnectedFaceSet::writePF(ioWriteContext& context) const
{
    // The outer sub-packet spans the whole record, the inner one just the count and the ids.
    // readPF must open and close them in the same order.
    context.startSubPacket();
    context.startSubPacket();
    context.writeInt32(int32_t(m_faces.size()));
    for (zoWFT::FaceID face : m_faces)
        context.writeUInt32(face);
    context.endSubPacket();
    zoWFT::Satchel::writeBoundariesData(context,
                                        m_boundaries ? *m_boundaries : zoWFT::Boundaries());
    context.endSubPacket();
}

void ConnectedFaceSet::readPF(ioReadContext& context)
{
    context.startSubPacket();
    context.startSubPacket();
    const size_t count = context.checkCount(context.readInt32(), sizeof(uint32_t));
    m_faces.reserve(m_faces.size() + count);
    // Ids join those already in the set, whereas the boundaries below replace the old ones.
    for (size_t i = 0; i < count; ++i)
        m_faces.insert(context.readUInt32());
    context.endSubPacket();
    hy::Reference<zoWFT::Boundaries> boundaries = zoWFT::Satchel::readBoundariesData(context);
    m_boundaries = boundaries->size() == 0 ? nullptr : std::move(boundaries);
    context.endSubPacket();
}

} // namespace zoSLC
