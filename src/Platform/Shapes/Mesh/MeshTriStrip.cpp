/*
 * Builds strips greedily: each triangle not yet taken seeds one, which grows edge by edge until no
 * free neighbour fits or the limit is reached. m_taken ties the methods together:
 * takeTriangleAlong marks what a trial uses, and computeStrips releases it and then marks the
 * winner's triangles for good. The adjacency must match the mesh's triangles.
 */
#include "Shapes/Mesh/MeshTriStrip.h"

namespace hyGeom {

void MeshTriStrip::computeStrips(int maxTriangles)
{
    m_mesh.getTriangleStrips().clear();
    m_taken.assign(m_mesh.getNumTriangles(), false);
    std::vector<int> strip, triangles, bestStrip, bestTriangles;
    for (int seed = 0; seed < m_mesh.getNumTriangles(); ++seed) {
        if (m_taken[seed])
            continue;
        m_taken[seed] = true;

        // A strip can leave its first triangle by any edge: try each and keep the longest.
        const MeshTriangle& corners = m_mesh.getTriangles()[seed];
        bestStrip.clear();
        for (int turn = 0; turn < 3; ++turn) {
            strip = {corners[turn], corners[(turn + 1) % 3], corners[(turn + 2) % 3]};
            triangles.clear();
            extend(strip, triangles, maxTriangles);
            // Each trial starts from the same free triangles. The seed is not in the list, so it
            // stays taken.
            for (const int triangle : triangles)
                m_taken[triangle] = false;
            if (strip.size() > bestStrip.size()) {
                bestStrip.swap(strip);
                bestTriangles.swap(triangles);
            }
        }
        for (const int triangle : bestTriangles)
            m_taken[triangle] = true;
        m_mesh.getTriangleStrips().addStrip(bestStrip);
    }
}

void MeshTriStrip::extend(std::vector<int>& strip, std::vector<int>& triangles, int maxTriangles)
{
    while (int(strip.size()) - 2 < maxTriangles) {
        int from = strip[strip.size() - 2], to = strip.back();
        // The winding alternates along a strip. After a, b, c the neighbour must run from c to b;
        // once that adds d, the next must run from c to d.
        if (strip.size() % 2 == 1)
            std::swap(from, to);
        if (!takeTriangleAlong(from, to, strip, triangles))
            return;
    }
}

bool MeshTriStrip::takeTriangleAlong(int from, int to, std::vector<int>& strip,
                                     std::vector<int>& triangles)
{
    // The smaller fan, so that the hub of a large one is not searched for each of its triangles.
    const int hub = m_adjacency[from].size() < m_adjacency[to].size() ? from : to;
    for (const int triangle : m_adjacency[hub]) {
        const MeshTriangle& corners = m_mesh.getTriangles()[triangle];
        for (int k = 0; k < 3 && !m_taken[triangle]; ++k) {
            // A neighbour with the opposite winding runs along the edge the other way and is not
            // matched.
            if (corners[k] == from && corners[(k + 1) % 3] == to) {
                m_taken[triangle] = true;
                triangles.push_back(triangle);
                strip.push_back(corners[(k + 2) % 3]);
                return true;
            }
        }
    }
    return false;
}

} // namespace hyGeom
