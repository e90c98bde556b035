// Chosen vertices, edges and faces of one mesh: three ordered lists, which may hold an id twice.
#pragma once

#include "Keel/Reference.h"
#include "Weft/Ids.h"

#include <vector>

namespace zoWFT {

class Selection : public hy::ReferenceCount {
public:
    std::vector<VertexID>& vertices() { return m_vertices; }
    const std::vector<VertexID>& vertices() const { return m_vertices; }
    std::vector<EdgeID>& edges() { return m_edges; }
    const std::vector<EdgeID>& edges() const { return m_edges; }
    std::vector<FaceID>& faces() { return m_faces; }
    const std::vector<FaceID>& faces() const { return m_faces; }

private:
    std::vector<VertexID> m_vertices;
    std::vector<EdgeID> m_edges;
    std::vector<FaceID> m_faces;
};

} // namespace zoWFT
