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
        m_triangles.push_back({weld(a, hashOf(a)), weld(b, hashOf(b)), weld(c, hashOf(c))});
}

void MeshBuilder::addTriangles(const std::vector<std::array<PointFlt, 3>>& triangles)
{
    // The table outgrows a core's cache, so each corner's slot is fetched some triangles ahead.
    constexpr size_t kAhead = 8; // triangles
    std::array<uint64_t, 3> hashes[kAhead];
    const auto fetch = [&](size_t triangle) {
        if (triangle >= triangles.size())
            return;
        for (int corner = 0; corner < 3; ++corner) {
            const uint64_t hash = hashOf(triangles[triangle][corner]);
            hashes[triangle % kAhead][corner] = hash;
            __builtin_prefetch(&m_table[hash >> (64 - m_tableBits)]);
        }
    };
    for (size_t triangle = 0; triangle < kAhead; ++triangle)
        fetch(triangle);
    for (size_t triangle = 0; triangle < triangles.size(); ++triangle) {
        const auto& [a, b, c] = triangles[triangle];
        const auto [hashA, hashB, hashC] = hashes[triangle % kAhead];
        if (a != b && b != c && c != a)
            m_triangles.push_back({weld(a, hashA), weld(b, hashB), weld(c, hashC)});
        fetch(triangle + kAhead);
    }
}

hy::Reference<Mesh> MeshBuilder::build()
{
    m_positions.shrink_to_fit();
    m_triangles.shrink_to_fit();
    auto mesh = hy::make<Mesh>(std::move(m_positions), std::move(m_triangles));
    *this = MeshBuilder();
    return mesh;
}

VertexID MeshBuilder::weld(const PointFlt& point, uint64_t hash)
{
    if (2 * m_positions.size() >= m_table.size())
        resizeTable(m_positions.size() + 1);

    Slot& slot = slotFor(point, hash);
    if (slot.vertex == kInvalidID) {
        slot = {VertexID(m_positions.size()), uint32_t(hash)};
        m_positions.push_back(point);
    }
    return slot.vertex;
}

// Equal points have equal hashes, so a slot whose tag differs holds another point.
MeshBuilder::Slot& MeshBuilder::slotFor(const PointFlt& point, uint64_t hash)
{
    const uint32_t tag = uint32_t(hash);
    for (size_t at = hash >> (64 - m_tableBits);; at = (at + 1) & (m_table.size() - 1)) {
        Slot& slot = m_table[at];
        if (slot.vertex == kInvalidID || (slot.tag == tag && m_positions[slot.vertex] == point))
            return slot;
    }
}

void MeshBuilder::resizeTable(size_t vertexCount)
{
    while (size_t(1) << m_tableBits < 2 * vertexCount)
        ++m_tableBits;
    m_table.assign(size_t(1) << m_tableBits, Slot());
    for (VertexID vertex = 0; vertex < m_positions.size(); ++vertex) {
        const uint64_t hash = hashOf(m_positions[vertex]);
        slotFor(m_positions[vertex], hash) = {vertex, uint32_t(hash)};
    }
}

} // namespace zoWFT
