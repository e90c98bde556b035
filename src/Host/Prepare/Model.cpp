/*
 * Joins the box of the placed mesh with its supports' vertices, moved by the same placement.
 */
#include "Prepare/Model.h"

#include "Weft/Measures.h"

hyLinear::Range3d zoPRP::Model::bounds() const
{
    hyLinear::Range3d box = zoWFT::placedBounds(mesh.get(), placement);
    if (supports) {
        for (const hyGeom::MeshVertex& vertex : supports->getVertices()) {
            hyLinear::Point point = vertex * placement;
            // Only supports are clamped: a vertex at z = -0.3 counts as 0.
            point.z = std::max(point.z, 0.0);
            box.include(point);
        }
    }
    return box;
}
