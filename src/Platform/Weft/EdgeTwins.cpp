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

// The half-edges grouped by their lower vertex, counted and placed by jobs side by side. The order
// within a group varies from run to run, which pairing never sees: it goes by the other vertex.
class SlotsByLowerVertex {
public:
    explicit SlotsByLowerVertex(const Mesh& mesh)
        : m_starts(size_t(mesh.maxVertexID()) + 1),
          m_slots(new uint32_t[3 * size_t(mesh.maxTriangleID())]) // filled by the jobs
    {
        constexpr auto kRelaxed = std::memory_order_relaxed;
        std::vector<std::atomic<uint32_t>> next(mesh.maxVertexID());
        forEachHalfEdge(mesh,
                        [&](VertexID lower, uint32_t) { next[lower].fetch_add(1, kRelaxed); });
        uint32_t start = 0;
        for (size_t vertex = 0; vertex < next.size(); ++vertex) {
            m_starts[vertex] = start;
            start += next[vertex].exchange(start, kRelaxed);
        }
        m_starts.back() = start;
        forEachHalfEdge(mesh, [&](VertexID lower, uint32_t slot) {
            m_slots[next[lower].fetch_add(1, kRelaxed)] = slot;
        });
    }

    const uint32_t* begin(VertexID vertex) const { return m_slots.get() + m_starts[vertex]; }
    const uint32_t* end(VertexID vertex) const { return m_slots.get() + m_starts[vertex + 1]; }

private:
    std::vector<uint32_t> m_starts;
    std::unique_ptr<uint32_t[]> m_slots;
};

} // namespace

// A half-edge as the lower of its two vertices sees it.
struct EdgeTwins::Incidence {
    VertexID higher;
    bool leavesLower;
    uint32_t slot;

    bool operator<(const Incidence& other) const { return higher < other.higher; }
};

EdgeTwins::EdgeTwins(const Mesh& mesh)
    : m_entries(3 * size_t(mesh.maxTriangleID()), uint32_t(EdgeKind::NonManifold))
{
    const SlotsByLowerVertex slots(mesh);
    const auto linkAt = [&](VertexID lower, std::vector<Incidence>& edges) {
        edges.clear();
        std::for_each(slots.begin(lower), slots.end(lower), [&](uint32_t slot) {
            const auto [from, to] = mesh.getEdgeVertices(EdgeID::fromSlot(slot));
            edges.push_back({std::max(from, to), from == lower, slot});
        });
        std::sort(edges.begin(), edges.end());
        for (const Incidence *first = edges.data(), *end = first + edges.size(); first != end;) {
            const Incidence* next = std::upper_bound(first, end, *first);
            link(first, next);
            first = next;
        }
    };

    hyUtil::ThreadPool::get().forEach(mesh.maxVertexID() / kVerticesPerJob + 1, [&](size_t job) {
        std::vector<Incidence> edges;
        const size_t end = std::min<size_t>((job + 1) * kVerticesPerJob, mesh.maxVertexID());
        for (size_t vertex = job * kVerticesPerJob; vertex < end; ++vertex)
            linkAt(VertexID(vertex), edges);
    });
}

// Takes all the half-edges between two vertices.
void EdgeTwins::link(const Incidence* first, const Incidence* end)
{
    if (end - first == 1) {
        m_entries[first->slot] = uint32_t(EdgeKind::Open);
    } else if (end - first == 2) {
        const Incidence &a = first[0], &b = first[1];
        const bool opposed = a.leavesLower != b.leavesLower;
        m_entries[a.slot] = opposed ? kFirstTwin + b.slot : uint32_t(EdgeKind::Miswound);
        m_entries[b.slot] = opposed ? kFirstTwin + a.slot : uint32_t(EdgeKind::Miswound);
    }
}

} // namespace zoWFT
