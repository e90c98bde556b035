// Tells the two faces on an edge apart by the edge's direction.
#pragma once

#include "Shapes/Topo/TopoMesh.h"

namespace hyModeling {

class FaceSelector {
public:
    FaceSelector(hyGeom::TopoMeshFace first, hyGeom::TopoMeshFace second,
                 hyGeom::TopoMeshVertex from, hyGeom::TopoMeshVertex to)
        : m_candidates{first, second}, m_from(from), m_to(to)
    {}

    // The first of the faces that has an edge from `from` to `to`, or null.
    hyGeom::TopoMeshFace face() const
    {
        for (const hyGeom::TopoMeshFace candidate : m_candidates) {
            const hyGeom::TopoMeshEdge edge = candidate.adjacent(m_from);
            if (edge && edge.end() == m_to)
                return candidate;
        }
        return {};
    }

private:
    hyGeom::TopoMeshFace m_candidates[2];
    hyGeom::TopoMeshVertex m_from;
    hyGeom::TopoMeshVertex m_to;
};

} // namespace hyModeling
