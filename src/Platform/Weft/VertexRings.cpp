/*
 * Files each mesh face under its distinct corner vertices, and orders the faces around one vertex
 * by stepping across edge twins.
 */
#include "Weft/VertexRings.h"

#include "Weft/Mesh.h"

#include <algorithm>

namespace zoWFT {

VertexRings::VertexRings(const Mesh& mesh)
    : m_faces(mesh.maxVertexID(), [&](auto add) {
          for (FaceID face : mesh.triangles()) {
              const auto [a, b, c] = mesh.getFaceVertices(face);
              add(a, face);
              if (b != a)
                  add(b, face);
              if (c != a && c != b)
                  add(c, face);
          }
      })
{}

SortedVertex1Ring::SortedVertex1Ring(const Mesh* mesh, VertexID vertex)
{
    const FaceSpan ring = mesh->getVertex1Ring(vertex);
    std::vector<bool> listed(ring.size());
    const auto listFanFrom = [&](EdgeID spoke) {
        for (; spoke.isValid(); spoke = mesh->findEdgeTwin(spoke.previous())) {
            // The binary search relies on the ring ascending by face.
            const auto at = std::lower_bound(ring.begin(), ring.end(), spoke.face) - ring.begin();
            if (listed[at])
                return;
            listed[at] = true;
            m_faces.push_back(spoke.face);
        }
    };

    // Open fans go first, from the spoke without a twin: the walk runs one way and would miss
    // faces before its start.
    for (FaceID face : ring) {
        const EdgeID spoke = mesh->findFaceEdge(face, vertex);
        if (!mesh->findEdgeTwin(spoke).isValid())
            listFanFrom(spoke);
    }
    // Closed fans remain; listed faces stop each walk.
    for (FaceID face : ring)
        listFanFrom(mesh->findFaceEdge(face, vertex));
}

} // namespace zoWFT
