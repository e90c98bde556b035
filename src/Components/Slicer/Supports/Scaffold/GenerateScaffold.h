// Plans scaffold supports: points that lie near one line hang from a level bridge below them, in
// place of a post for each. Everything is in the mesh's own coordinates.
#pragma once

#include "Slicer/Supports/Scaffold/BridgeSearch.h"

namespace zoSLC {

class GenerateScaffold {
public:
    using Segment = std::pair<hyLinear::Point, hyLinear::Point>;

    // Rays start `rayStartOffset` below a point, clear of the surface that it lies on.
    GenerateScaffold(const zoWFT::Mesh& mesh, hy::Reference<zoWFT::Partition> partition,
                     float rayStartOffset, const hyLinear::Plane& buildPlane);

    // Replaces `out` by rods, upper end first: vertical posts down to the model or the plate from
    // the points that no bridge carries and from the first ends of the `segments`, which are
    // supports that exist already; then the hangers, each from the point or segment end that it
    // carries down to its beam, leaning where the beam passes beside it. The beams themselves are
    // not returned.
    void operator()(const std::vector<hyLinear::PointFlt>& points,
                    const std::vector<Segment>& segments, std::vector<Segment>& out) const;

private:
    // Takes the points that the bridges carry out of `elements`.
    std::vector<Bridge> chooseBridges(std::vector<ActiveElement>& elements) const;
    hyLinear::Point anchorBelow(const hyLinear::Point& point) const;

    hy::Reference<zoWFT::Partition> m_partition;
    zoWFT::IntersectWithRay m_rays;
    double m_rayStartOffset;
    hyLinear::Plane m_buildPlane;
};

} // namespace zoSLC
