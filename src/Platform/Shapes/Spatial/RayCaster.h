// Ray queries against triangles, over a spatial index. The caster keeps its own copy of the
// geometry, hits both sides of a face, and may be queried from several threads at once.
#pragma once

#include "Keel/Linear/Line.h"
#include "Shapes/Mesh/MeshSequence.h"

#include <memory>
#include <optional>

namespace hyGeom {

struct RayHit {
    int triangle = -1;
    double t = 0;            // The ray's parameter.
    double u = 0, v = 0;     // The weights of the triangle's second and third corner.
    hyLinear::Normal normal; // Follows the winding.
};

class RayCaster {
public:
    RayCaster(const std::vector<MeshVertex>& vertices, const std::vector<MeshTriangle>& triangles);
    ~RayCaster();

    // The nearest hit with a parameter from 0 to `tMax`.
    std::optional<RayHit> firstHit(const hyLinear::ParamLine& ray,
                                   double tMax = std::numeric_limits<double>::infinity()) const;
    // All of them, nearest first. A ray through an edge may hit the triangles on both sides of it.
    std::vector<RayHit> allHits(const hyLinear::ParamLine& ray,
                                double tMax = std::numeric_limits<double>::infinity()) const;

private:
    struct Scene;
    std::unique_ptr<Scene> m_scene;
};

} // namespace hyGeom
