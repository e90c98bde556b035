#include "Weft/MeshBuilder.h"

#include <cstring>

namespace zoWFT {
namespace {

using hyLinear::PointFlt;

// The high bits are the good ones.
uint64_t hashOf(const PointFlt& point)
{
    constexpr uint64_t kGoldenRatio = 0x9e3779b97f4a7c15;
    uint64_t hash = 0;
    for (float value : {point.x, point.y, point.z}) {
        value += 0.0f; // turns -0 into 0, to which it is equal
        uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        hash = ((hash ^ hash >> 29) + bits) * kGoldenRatio;
    }
    return hash;
}

} // namespace

MeshBuilder::MeshBuilder(size_t expectedTriangles)
{
    // A closed mesh has about half as many vertices as triangles.
    const size_t expectedVertices = expectedTriangles / 2 + 2;
    m_triangles.reserve(expectedTriangles);
    m_positions.reserve(expectedVertices);
    resizeTable(expectedVertices);
}

void MeshBuilder::addTriangle(const PointFlt& a, const PointFlt& b, const PointFlt& c)
{
    if (a != b && b != c && c != a)
        m_triangles.push_back({weld(a), weld(b), weld(c)});
}

hy::Reference<Mesh> MeshBuilder::build()
{
    m_positions.shrink_to_fit();
    m_triangles.shrink_to_fit();
    auto mesh = hy::make<Mesh>(std::move(m_positions), std::move(m_triangles));
    *this = MeshBuilder();
    return mesh;
}

VertexID MeshBuilder::weld(const PointFlt& point)
{
    if (2 * m_positions.size() >= m_table.size())
        resizeTable(m_positions.size() + 1);

    VertexID& entry = entryFor(point);
    if (entry == kInvalidID) {
        entry = VertexID(m_positions.size());
        m_positions.push_back(point);
    }
    return entry;
}

VertexID& MeshBuilder::entryFor(const PointFlt& point)
{
    size_t at = hashOf(point) >> (64 - m_tableBits);
    while (m_table[at] != kInvalidID && m_positions[m_table[at]] != point)
        at = (at + 1) & (m_table.size() - 1);
    return m_table[at];
}

void MeshBuilder::resizeTable(size_t vertexCount)
{
    while (size_t(1) << m_tableBits < 2 * vertexCount)
        ++m_tableBits;
    m_table.assign(size_t(1) << m_tableBits, kInvalidID);
    for (VertexID vertex = 0; vertex < m_positions.size(); ++vertex)
        entryFor(m_positions[vertex]) = vertex;
}

} // namespace zoWFT
