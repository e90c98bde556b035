/*
 * Each check clears its old findings, scans the whole mesh and returns whether the new lists
 * stayed empty; neither needs the other to have run.
 */
#include "Shapes/Mesh/MeshCharacteristics.h"

#include "Shapes/Mesh/Adjacency.h"
#include "Shapes/Mesh/Operations.h"

#include <algorithm>

namespace hyGeom {

bool MeshCharacteristics::checkTopoGoodTriangles()
{
    m_badTriangles = {};
    auto& [duplicates, repeatedIndex, zeroArea] = m_badTriangles;
    std::vector<std::pair<MeshTriangle, int>> sound;
    for (int triangle = 0; triangle < m_mesh.getNumTriangles(); ++triangle) {
        MeshTriangle corners = m_mesh.getTriangles()[triangle];
        // Sorted corners compare equal whatever their winding, and bring a repeated index
        // together: 5, 2, 5 becomes 2, 5, 5.
        std::sort(corners.begin(), corners.end());
        if (corners[0] == corners[1] || corners[1] == corners[2])
            repeatedIndex.push_back(triangle);
        else if (meshAreaVector(m_mesh, corners) == hyLinear::Vector::zero)
            zeroArea.push_back(triangle);
        else
            sound.emplace_back(corners, triangle);
    }

    // Equal corners become neighbours, ordered by triangle number, so the lowest of them goes
    // unreported and each later one is listed as a duplicate.
    std::sort(sound.begin(), sound.end());
    for (std::size_t i = 1; i < sound.size(); ++i) {
        if (sound[i].first == sound[i - 1].first)
            duplicates.push_back(sound[i].second);
    }
    return duplicates.empty() && repeatedIndex.empty() && zeroArea.empty();
}

bool MeshCharacteristics::checkManifold()
{
    m_nonManifoldEdges.clear();
    const IndexLists edges = meshEdgeSides(m_mesh);
    for (int edge = 0; edge < edges.size(); ++edge) {
        if (edges[edge].size() > 2)
            m_nonManifoldEdges.push_back(meshSideVertices(m_mesh, edges[edge][0]));
    }
    return m_nonManifoldEdges.empty();
}

} // namespace hyGeom
