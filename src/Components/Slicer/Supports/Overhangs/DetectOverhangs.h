// Finds what on a placed mesh cannot be printed without support: the first stage of supporting it.
#pragma once

#include "Keel/JSON.h"
#include "Slicer/Supports/Model/SupportRegions.h"
#include "Slicer/Supports/Overhangs/OverhangControls.h"
#include "Slicer/Supports/Overhangs/PlacedSurface.h"

namespace zoSLC {

class DetectOverhangs : public hy::ReferenceCount {
public:
    // `faceNormals` are in mesh coordinates, by triangle index. The mesh must outlive this.
    DetectOverhangs(const zoWFT::Mesh* mesh, const std::vector<hyLinear::NormalFlt>& faceNormals,
                    const hyLinear::AffineMatrix& transform);

    // Replaces the contents of `regions`. Heights are measured from `plane`.
    void operator()(const OverhangControls& controls, const hyLinear::Plane& plane,
                    SupportRegions& regions) const;

private:
    std::vector<zoWFT::FaceID> findOverhangFaces(const OverhangControls& controls,
                                                 const hyLinear::Plane& plane) const;
    float areaThreshold(double postRadius) const;

    PlacedSurface m_surface;
    std::vector<hyLinear::NormalFlt> m_faceNormals; // world
};

// Detects overhangs over the plate with the settings "support_angle_tol" (the most that a wall may
// lean over), "support_contact_tol" and "support_post_radius"; a missing one throws. The printer's
// document and the range play no part.
hy::Reference<SupportRegions> computeSupportRegions(const hyUtil::JSON& document,
                                                    const hyUtil::JSON& settings,
                                                    const zoWFT::Mesh* mesh,
                                                    const hyLinear::Range3d& range,
                                                    const hyLinear::AffineMatrix& transform);

} // namespace zoSLC
