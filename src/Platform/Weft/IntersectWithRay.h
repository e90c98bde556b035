// Ray queries against a mesh, in its own coordinates. Both sides of a face are hit. Any number of
// threads may ask at once, and all queries over one partition share its spatial index.
#pragma once

#include "Keel/Linear/Line.h"
#include "Weft/Partition.h"

#include <optional>

namespace zoWFT {

struct RayHit {
    FaceID face = kInvalidID;
    double t = 0.0; // the line's parameter
    hyLinear::Point point;
    hyLinear::Normal normal; // of the face, outward whichever side was hit
};

class IntersectWithRay {
public:
    // The partition must be the mesh's, and outlive this. Its index is built here if it has none.
    IntersectWithRay(const Mesh* mesh, const Partition& partition);

    // The nearest hit ahead of the line's origin, however far. A ray that starts on the surface
    // does not hit it there.
    std::optional<RayHit> intersect(const hyLinear::ParamLine& ray) const;
    std::optional<RayHit> intersect(const hyLinear::Line& ray) const;

    // All hits between the two ends of the segment, the nearest first. Where it passes through an
    // edge or a vertex, the triangles that meet there give one hit.
    std::vector<RayHit> intersectAll(const hyLinear::ParamLine& segment) const;

private:
    std::vector<RayHit> hitsUpTo(const hyLinear::ParamLine& line, double tMax) const;

    const Mesh& m_mesh;
    const hyGeom::RayCaster& m_caster;
    double m_tolerance; // cm: how far rounding to float can move a point of this mesh
};

} // namespace zoWFT
