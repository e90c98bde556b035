// One pass over a mesh that changes nothing but wants to mark edges on its way. The marks belong
// to the pass and not to the mesh, so passes on several threads do not see each other's.
#pragma once

#include "Weft/Mesh.h"

namespace zoWFT {

class ConstModification {
public:
    using EdgeFlags = uint8_t;

    explicit ConstModification(const Mesh* mesh) : m_slotCount(3 * size_t(mesh->maxTriangleID())) {}

    // The mask of the flag; no flag can be read or set before one was acquired.
    EdgeFlags acquireEdgeFlag4()
    {
        m_flags.resize(m_slotCount);
        return 1 << 3;
    }

    void clearAllEdgeFlags(EdgeFlags mask)
    {
        for (EdgeFlags& flags : m_flags)
            flags &= ~mask;
    }

    // Flags are kept for each half-edge: setting one leaves its twin's alone.
    bool getEdgeFlag(EdgeID edge, EdgeFlags mask) const { return m_flags[edge.slot()] & mask; }
    void setEdgeFlag(EdgeID edge, EdgeFlags mask) { m_flags[edge.slot()] |= mask; }

    // Ends the pass and gives its flags back.
    void send() { m_flags = std::vector<EdgeFlags>(); }

private:
    size_t m_slotCount;
    std::vector<EdgeFlags> m_flags;
};

} // namespace zoWFT
