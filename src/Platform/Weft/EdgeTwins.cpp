#include "Weft/EdgeTwins.h"

#include "Keel/Thread/ThreadPool.h"
#include "Weft/Buckets.h"
#include "Weft/Mesh.h"

#include <algorithm>

namespace zoWFT {
namespace {

constexpr uint32_t kVerticesPerJob = 8192;

Buckets slotsByLowerVertex(const Mesh& mesh)
{
    return Buckets(mesh.maxVertexID(), [&](auto add) {
        uint32_t slot = 0;
        for (const auto& [a, b, c] : mesh.triangleArray()) {
            if (a != b && b != c && c != a) {
                add(std::min(a, b), slot);
                add(std::min(b, c), slot + 1);
                add(std::min(c, a), slot + 2);
            }
            slot += 3;
        }
    });
}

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
    const Buckets slots = slotsByLowerVertex(mesh);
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
