/*
 * Groups the triangle corners around each vertex into sectors bounded by hard edges, and gives
 * each sector and each vertex an angle-weighted normal. The constructor depends on its order:
 * findSectors numbers the sectors, which gives m_sectorNormals its size, sumNormals adds into both
 * sets of sums, and finishNormals scales them.
 */
#include "Weft/NormalAttribute.h"

#include "Weft/DisjointSets.h"
#include "Weft/EdgeTwins.h"
#include "Weft/Measures.h"
#include "Weft/Mesh.h"

#include <algorithm>

namespace zoWFT {

using namespace hyLinear;

NormalAttribute::NormalAttribute(const Mesh& mesh)
    : m_mesh(mesh), m_hardEdges(3 * size_t(mesh.maxTriangleID())),
      m_cornerSectors(m_hardEdges.size()), m_vertexNormals(mesh.maxVertexID()),
      m_splitVertices(mesh.maxVertexID())
{
    const FaceNormals faceNormals = triangleNormals(&mesh);
    const std::vector<VertexID> sectorVertices = findSectors(faceNormals);
    m_sectorNormals.resize(sectorVertices.size());
    sumNormals(faceNormals);
    finishNormals(sectorVertices);
}

// Looks only at edges that leave a, which serves either order, since findSectors marks both
// half-edges of a hard pair.
bool NormalAttribute::isSeam(VertexID a, VertexID b) const
{
    const FaceSpan ring = m_mesh.getVertex1Ring(a);
    return std::any_of(ring.begin(), ring.end(), [&](FaceID face) {
        const EdgeID edge = m_mesh.findFaceEdge(face, a);
        return m_mesh.getEdgeV1(edge) == b && isEdgeHard(edge);
    });
}

// Marks the hard edges, joins corners across the others, and returns the vertex of each sector.
// A triangle without area joins nothing: lying along a crease, it would smooth the crease away.
std::vector<VertexID> NormalAttribute::findSectors(const FaceNormals& faceNormals)
{
    const double creaseCosine = std::cos(kCreaseAngle);
    const EdgeTwins& twins = m_mesh.edgeTwins();
    DisjointSets corners(m_cornerSectors.size());
    // A slot names a half-edge and also the corner at its start. The twin runs the other way, so
    // twin.next() starts at the same vertex as this edge; the corners at the far end are joined
    // when the loop reaches the twin.
    for (uint32_t slot = 0; slot < m_cornerSectors.size(); ++slot) {
        const EdgeID edge = EdgeID::fromSlot(slot);
        const EdgeID twin = twins.twin(edge);
        if (!twin.isValid())
            continue;
        const NormalFlt& near = faceNormals[triangleIndex(edge.face)];
        const NormalFlt& far = faceNormals[triangleIndex(twin.face)];
        if (!near.isValid() || !far.isValid())
            continue;
        // The cosine of 32 degrees is about 0.848. Across a cube's edge the dot product is 0, so
        // the edge is hard.
        if (dot(near, far) < creaseCosine)
            m_hardEdges[slot] = true;
        else
            corners.join(slot, twin.next().slot());
    }

    std::vector<VertexID> sectorVertices;
    for (uint32_t slot = 0; slot < m_cornerSectors.size(); ++slot) {
        // The first corner of a set must be its lowest slot, so that its sector number is already
        // there when later corners copy it.
        const uint32_t first = corners.find(slot);
        m_cornerSectors[slot] = first == slot ? sectorVertices.size() : m_cornerSectors[first];
        if (first == slot)
            sectorVertices.push_back(m_mesh.getEdgeV0(EdgeID::fromSlot(slot)));
    }
    return sectorVertices;
}

void NormalAttribute::sumNormals(const FaceNormals& faceNormals)
{
    const PositionAttribute& positions = m_mesh.getPosition3f();
    for (FaceID face : m_mesh.triangles()) {
        const NormalFlt& normal = faceNormals[triangleIndex(face)];
        if (!normal.isValid())
            continue;
        const Triangle& vertices = m_mesh.getFaceVertices(face);
        for (uint32_t corner = 0; corner < 3; ++corner) {
            const PointFlt& apex = positions[vertices[corner]];
            // The angle makes the result independent of how a flat side is cut: two triangles of
            // 45 degrees weigh as much as one of 90.
            const double angle = angleBetween(positions[vertices[(corner + 1) % 3]] - apex,
                                              positions[vertices[(corner + 2) % 3]] - apex);
            m_sectorNormals[sectorOf(face, corner)] += normal * float(angle);
            m_vertexNormals[vertices[corner]] += normal * float(angle);
        }
    }
}

void NormalAttribute::finishNormals(const std::vector<VertexID>& sectorVertices)
{
    for (VectorFlt& normal : m_vertexNormals)
        normal.normalize();

    std::vector<bool> hasSector(m_vertexNormals.size());
    for (size_t sector = 0; sector < sectorVertices.size(); ++sector) {
        const VertexID vertex = sectorVertices[sector];
        // The first sector with a direction leaves the vertex unsplit, and a second one splits it.
        // A sector without a direction does not count and borrows the vertex's normal, which is
        // why those are normalized first.
        if (m_sectorNormals[sector].normalize()) {
            m_splitVertices[vertex] = hasSector[vertex];
            hasSector[vertex] = true;
        } else {
            m_sectorNormals[sector] = m_vertexNormals[vertex];
        }
    }
}

} // namespace zoWFT
