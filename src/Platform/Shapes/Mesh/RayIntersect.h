// Single ray queries that test every triangle. For many queries on one mesh, see RayCaster.
#pragma once

#include "Keel/Linear/ProjMatrix.h"
#include "Shapes/Mesh/CompactMesh.h"

namespace hyGeom {

// A point on a mesh: a triangle, and the weights of its second and third corner.
struct MeshCoord {
    int triangle = -1;
    double u = 0, v = 0;

    bool isValid() const { return triangle >= 0; }
    hyLinear::Point evaluate(const CompactMesh& mesh) const;
};

// The nearest hit ahead of the ray's origin, on either side of a face.
MeshCoord meshRayIntersect(const CompactMesh& mesh, const hyLinear::Line& ray);

// The same for the ray, in mesh coordinates, through the pixel (x, y). When it misses, the point of
// the mesh that appears nearest to the pixel counts as hit if it is within `radius` pixels.
MeshCoord meshRayIntersectScreen(const CompactMesh& mesh,
                                 const hyLinear::ProjMatrixFlt& meshToViewport, int x, int y,
                                 int radius, const hyLinear::Line& ray);

} // namespace hyGeom
