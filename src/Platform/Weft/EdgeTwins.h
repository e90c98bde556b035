// Pairs the half-edges of a mesh, and says why those that stay alone do.
#pragma once

#include "Weft/Ids.h"

#include <vector>

namespace zoWFT {

class Mesh;

enum class EdgeKind : uint32_t {
    Open,        // no other triangle has the edge
    Miswound,    // one other has, in the same direction
    NonManifold, // several others have, or the edge's triangle names a vertex twice
    Paired,
};

class EdgeTwins {
public:
    explicit EdgeTwins(const Mesh& mesh);

    EdgeKind kind(EdgeID edge) const
    {
        const uint32_t entry = m_entries[edge.slot()];
        return entry < kFirstTwin ? EdgeKind(entry) : EdgeKind::Paired;
    }

    // Not valid unless the edge is paired.
    EdgeID twin(EdgeID edge) const
    {
        const uint32_t entry = m_entries[edge.slot()];
        return entry < kFirstTwin ? EdgeID() : EdgeID::fromSlot(entry - kFirstTwin);
    }

private:
    static constexpr auto kFirstTwin = uint32_t(EdgeKind::Paired);

    void link(const Mesh& mesh, VertexID lower, const uint32_t* first, const uint32_t* end);

    std::vector<uint32_t> m_entries; // by slot: the edge's kind, or kFirstTwin + its twin's slot
};

} // namespace zoWFT
