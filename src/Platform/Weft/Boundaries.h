// The loops of edges around a set of triangles. Each edge belongs to a triangle of the set, which
// so lies on the loop's left seen from outside.
#pragma once

#include "Weft/FaceSets.h"

namespace zoWFT {

class Boundaries : public hy::ReferenceCount {
public:
    using Loop = std::vector<EdgeID>;

    Boundaries() = default;
    explicit Boundaries(std::vector<Loop> loops) : m_loops(std::move(loops)) {}

    size_t size() const { return m_loops.size(); }
    const Loop& boundary(size_t i) const { return m_loops[i]; }
    const std::vector<Loop>& loops() const { return m_loops; }

private:
    std::vector<Loop> m_loops;
};

// Every loop starts at its lowest edge, and the loops are in the order of those.
hy::Reference<Boundaries> computeSubsetBoundaries(const Mesh* mesh, const FaceSet& faces);

// The rims of the whole mesh: the edges that have no twin.
hy::Reference<Boundaries> computeBoundaries(const Mesh* mesh);

} // namespace zoWFT
