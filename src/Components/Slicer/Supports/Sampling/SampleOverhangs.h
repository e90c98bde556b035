// Chooses where supports touch a model. Low vertices, low corners and points along low edges are
// always kept; the overhanging faces are then filled with points that keep a spacing from all
// others. A new sampler repeats the last one exactly, while a second run draws other points.
#pragma once

#include "Keel/Linear/AffineMatrix.h"
#include "Weft/Coord.h"

#include <random>

namespace zoSLC {

class SupportMesher;
struct SupportRegions;

struct OverhangSamplerControls {
    // Above 0 and up to 1, at which points are half a post's radius apart.
    double density = 0;
};

class SampleOverhangs : public hy::ReferenceCount {
public:
    // The mesh must outlive the sampler. `range` is that of the placed mesh. A corner gets no point
    // when one of its edges falls away more steeply than `angle`.
    SampleOverhangs(const zoWFT::Mesh* mesh, const hyLinear::AffineMatrixFlt& placement,
                    const hyLinear::Range3d& range, double angle);

    // Replaces `out`. Heights are measured from `plane`, and the spacing follows from the density
    // and the radius of the mesher's posts; if it is not positive and finite, there are no points.
    void operator()(const OverhangSamplerControls& controls, const hyLinear::Plane& plane,
                    const SupportRegions& regions, const SupportMesher& mesher,
                    std::vector<zoWFT::Coord>& out);

private:
    class Run;

    std::mt19937 m_engine;
    const zoWFT::Mesh& m_mesh;
    hyLinear::AffineMatrixFlt m_placement;
    hyLinear::Range3d m_range;
    double m_sinAngle;
};

} // namespace zoSLC
