// The exact surface of a model where it stands on the printer. Every point and direction here is in
// world coordinates. Any number of threads may ask at once.
#pragma once

#include "Keel/Linear/AffineMatrix.h"
#include "Shapes/Spatial/Octree.h"
#include "Weft/Coord.h"
#include "Weft/IntersectWithRay.h"

namespace zoSLC {

class PlacedModel {
public:
    // The mesh, its partition and its normals (by triangle index) must outlive this.
    PlacedModel(const zoWFT::Mesh& mesh, const hyLinear::AffineMatrix& transform,
                const zoWFT::Partition& partition,
                const std::vector<hyLinear::NormalFlt>& faceNormals,
                hy::Reference<hyGeom::Octree> vertexOctree);

    const hyLinear::AffineMatrix& worldToMesh() const { return m_inverse; }

    hyLinear::Point point(const zoWFT::Coord& coord) const;
    hyLinear::Normal normal(const zoWFT::Coord& coord) const;
    hyLinear::Point closestVertex(const hyLinear::Point& point) const;

    struct Hit {
        hyLinear::Point point;
        hyLinear::Normal normal;
    };
    std::optional<hyLinear::Point> firstHit(const hyLinear::Line& ray) const;
    // The same, with the normal of the face that it meets.
    std::optional<Hit> firstSurface(const hyLinear::Line& ray) const;
    bool leavesSolid(const hyLinear::ParamLine& segment) const;

    // Points over the faces whose normal is less than `maxAngle` from `direction`.
    std::vector<zoWFT::Coord> sampleFacing(const hyLinear::Normal& direction, double maxAngle,
                                           double spacing) const;

private:
    const zoWFT::Mesh& m_mesh;
    const std::vector<hyLinear::NormalFlt>& m_faceNormals;
    hy::Reference<hyGeom::Octree> m_vertexOctree;
    zoWFT::IntersectWithRay m_rays;
    hyLinear::AffineMatrix m_transform;
    hyLinear::AffineMatrix m_inverse;
    hyLinear::AffineMatrix m_normalMatrix;
};

} // namespace zoSLC
