#include "Weft/EdgeTwins.h"

#include "Keel/Thread/ThreadPool.h"
#include "Weft/Mesh.h"

#include <algorithm>
#include <atomic>
#include <memory>

namespace zoWFT {
namespace {

constexpr uint32_t kVerticesPerJob = 8192;
constexpr size_t kTrianglesPerJob = 16384;

// Calls add(lower, slot) for each half-edge of a triangle with three distinct corners, with the
// lower of its two vertices, from several jobs at once.
template <class Add>
void forEachHalfEdge(const Mesh& mesh, Add add)
{
    const std::vector<Triangle>& triangles = mesh.triangleArray();
    hyUtil::ThreadPool::get().forEach(triangles.size() / kTrianglesPerJob + 1, [&](size_t job) {
        const size_t end = std::min(triangles.size(), (job + 1) * kTrianglesPerJob);
        for (size_t index = job * kTrianglesPerJob; index < end; ++index) {
            const auto& [a, b, c] = triangles[index];
            if (a != b && b != c && c != a) {
                const auto slot = uint32_t(3 * index);
                add(std::min(a, b), slot);
                add(std::min(b, c), slot + 1);
                add(std::min(c, a), slot + 2);
            }
        }
    });
}

// The half-edges are grouped by their lower vertex in passes over the triangles, each for the
// vertices that have at most this many half-edges in all, or for one vertex whatever it has: a mesh
// of millions of triangles is read a few times rather than hold all its half-edges a second time
// beside its twins.
constexpr uint32_t kMaxSlotsPerPass = 1 << 23;

// The half-edges grouped by their lower vertex, counted and placed by jobs side by side. The order
// within a group varies from run to run, which pairing never sees: it goes by the other vertex.
class SlotsByLowerVertex {
public:
    explicit SlotsByLowerVertex(const Mesh& mesh)
        : m_mesh(mesh), m_starts(size_t(mesh.maxVertexID()) + 1)
    {
        std::vector<std::atomic<uint32_t>> counts(mesh.maxVertexID());
        forEachHalfEdge(mesh,
                        [&](VertexID lower, uint32_t) { counts[lower].fetch_add(1, kRelaxed); });
        for (size_t vertex = 0; vertex < counts.size(); ++vertex)
            m_starts[vertex + 1] = m_starts[vertex] + counts[vertex].load(kRelaxed);
    }

    // The end of the vertices from `first`, which must be a vertex, that one pass places.
    VertexID passEnd(VertexID first) const
    {
        VertexID end = first + 1;
        while (end < m_mesh.maxVertexID() &&
               m_starts[end + 1] - m_starts[first] <= kMaxSlotsPerPass)
            ++end;
        return end;
    }

    // Places the half-edges of the vertices from `first` to `end`, in place of those placed before.
    void place(VertexID first, VertexID end)
    {
        m_slots.reset();
        m_slots.reset(new uint32_t[m_starts[end] - m_starts[first]]); // filled by the jobs
        m_first = first;
        std::vector<std::atomic<uint32_t>> next(end - first);
        for (VertexID vertex = first; vertex < end; ++vertex)
            next[vertex - first].store(m_starts[vertex] - m_starts[first], kRelaxed);
        forEachHalfEdge(m_mesh, [&](VertexID lower, uint32_t slot) {
            if (lower >= first && lower < end)
                m_slots[next[lower - first].fetch_add(1, kRelaxed)] = slot;
        });
    }

    // Of a vertex that the last pass placed.
    uint32_t* begin(VertexID vertex)
    {
        return m_slots.get() + (m_starts[vertex] - m_starts[m_first]);
    }
    uint32_t* end(VertexID vertex) { return begin(vertex + 1); }

private:
    static constexpr auto kRelaxed = std::memory_order_relaxed;

    const Mesh& m_mesh;
    std::vector<uint32_t> m_starts;
    std::unique_ptr<uint32_t[]> m_slots;
    VertexID m_first = 0;
};

} // namespace

EdgeTwins::EdgeTwins(const Mesh& mesh)
    : m_entries(3 * size_t(mesh.maxTriangleID()), uint32_t(EdgeKind::NonManifold))
{
    SlotsByLowerVertex slots(mesh);
    const auto higherOf = [&](uint32_t slot) {
        const auto [from, to] = mesh.getEdgeVertices(EdgeID::fromSlot(slot));
        return std::max(from, to);
    };
    const auto byHigher = [&](uint32_t a, uint32_t b) { return higherOf(a) < higherOf(b); };
    // The slots are sorted where they lie: a copy of a vertex's half-edges beside them would hold
    // as much again as all of them where one vertex has most.
    const auto linkAt = [&](VertexID lower) {
        uint32_t *first = slots.begin(lower), *end = slots.end(lower);
        std::sort(first, end, byHigher);
        while (first != end) {
            uint32_t* next = std::upper_bound(first, end, *first, byHigher);
            link(mesh, lower, first, next);
            first = next;
        }
    };

    for (VertexID first = 0; first < mesh.maxVertexID();) {
        const VertexID end = slots.passEnd(first);
        slots.place(first, end);
        hyUtil::ThreadPool::get().forEach((end - first) / kVerticesPerJob + 1, [&](size_t job) {
            const size_t jobEnd = std::min<size_t>(first + (job + 1) * kVerticesPerJob, end);
            for (size_t vertex = first + job * kVerticesPerJob; vertex < jobEnd; ++vertex)
                linkAt(VertexID(vertex));
        });
        first = end;
    }
}

// Takes all the half-edges between two vertices, of which `lower` is the lower.
void EdgeTwins::link(const Mesh& mesh, VertexID lower, const uint32_t* first, const uint32_t* end)
{
    if (end - first == 1) {
        m_entries[*first] = uint32_t(EdgeKind::Open);
    } else if (end - first == 2) {
        const uint32_t a = first[0], b = first[1];
        const bool opposed = (mesh.getEdgeV0(EdgeID::fromSlot(a)) == lower) !=
                             (mesh.getEdgeV0(EdgeID::fromSlot(b)) == lower);
        m_entries[a] = opposed ? kFirstTwin + b : uint32_t(EdgeKind::Miswound);
        m_entries[b] = opposed ? kFirstTwin + a : uint32_t(EdgeKind::Miswound);
    }
}

} // namespace zoWFT
