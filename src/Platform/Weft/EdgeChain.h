// A run of mesh edges, each starting where the one before ended.
#pragma once

#include "Weft/Mesh.h"

namespace zoWFT {

class EdgeChain : public hy::ReferenceCount {
public:
    EdgeChain() = default;
    explicit EdgeChain(std::vector<EdgeID> edges) : m_edges(std::move(edges)) {}

    std::vector<EdgeID>& data() { return m_edges; }
    const std::vector<EdgeID>& data() const { return m_edges; }

    bool isClosed(const Mesh* mesh) const
    {
        return !m_edges.empty() &&
               mesh->getEdgeV1(m_edges.back()) == mesh->getEdgeV0(m_edges.front());
    }

private:
    std::vector<EdgeID> m_edges;
};

} // namespace zoWFT
