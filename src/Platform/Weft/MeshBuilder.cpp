#include "Weft/MeshBuilder.h"

#include "Keel/Thread/ThreadPool.h"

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

// Below this, handing work to other threads costs more than it saves.
constexpr size_t kTrianglesToShare = 16384;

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

void MeshBuilder::addTriangleRuns(const std::vector<std::vector<std::array<PointFlt, 3>>>& runs)
{
    size_t count = 0;
    for (const auto& run : runs)
        count += run.size();
    if (!m_positions.empty() || !m_triangles.empty() || count < kTrianglesToShare) {
        for (const auto& run : runs)
            addTriangles(run);
        return;
    }

    // Each run is welded alone, side by side, and then only the runs' vertices are welded in
    // order: a closed mesh has about a sixth as many as it has corners. A point's first corner in
    // its first run is its first corner of all, so the vertices are numbered as one by one.
    std::vector<MeshBuilder> pieces(runs.size());
    hyUtil::ThreadPool::get().forEach(runs.size(), [&](size_t run) {
        pieces[run] = MeshBuilder(runs[run].size());
        pieces[run].addTriangles(runs[run]);
        // Its vertices and triangles are all that is read from here on.
        pieces[run].m_table = std::vector<Slot>();
    });
    std::vector<std::vector<VertexID>> vertexOf(runs.size()); // by run, by its own vertex
    std::vector<size_t> firstTriangles{0};                    // by run
    for (size_t run = 0; run < runs.size(); ++run) {
        vertexOf[run] = weldInOrder(pieces[run].m_positions);
        pieces[run].m_positions = PositionAttribute();
        firstTriangles.push_back(firstTriangles.back() + pieces[run].m_triangles.size());
    }
    m_triangles.resize(firstTriangles.back());
    hyUtil::ThreadPool::get().forEach(runs.size(), [&](size_t run) {
        auto triangle = m_triangles.begin() + firstTriangles[run];
        for (const auto& [a, b, c] : pieces[run].m_triangles)
            *triangle++ = {vertexOf[run][a], vertexOf[run][b], vertexOf[run][c]};
    });
}

hy::Reference<Mesh> MeshBuilder::build()
{
    m_positions.shrink_to_fit();
    m_triangles.shrink_to_fit();
    auto mesh = hy::make<Mesh>(std::move(m_positions), std::move(m_triangles));
    *this = MeshBuilder();
    return mesh;
}

std::vector<VertexID> MeshBuilder::weldInOrder(const PositionAttribute& points)
{
    // As in addTriangles, each point's slot is fetched some points ahead.
    constexpr size_t kAhead = 16; // points
    uint64_t hashes[kAhead];
    const auto fetch = [&](size_t point) {
        if (point >= points.size())
            return;
        hashes[point % kAhead] = hashOf(points[point]);
        __builtin_prefetch(&m_table[hashes[point % kAhead] >> (64 - m_tableBits)]);
    };
    for (size_t point = 0; point < kAhead; ++point)
        fetch(point);
    std::vector<VertexID> vertices(points.size());
    for (size_t point = 0; point < points.size(); ++point) {
        vertices[point] = weld(points[point], hashes[point % kAhead]);
        fetch(point + kAhead);
    }
    return vertices;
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
