/*
 * Draws points on the faces and thins them to the spacing, with a newly seeded engine in each
 * call.
 */
#include "Slicer/Supports/Sampling/SampleFaceSet.h"

#include "Slicer/Supports/Sampling/Candidates.h"

namespace zoSLC {

void sampleMeshFaceSet(const zoWFT::Mesh* mesh, const hyLinear::AffineMatrixFlt& placement,
                       const hyLinear::Range3d& range, const std::vector<zoWFT::FaceID>& faces,
                       double spacing, std::vector<zoWFT::Coord>& out)
{
    out.clear();
    // Checked as a float, the type used from here on: 1e-50 is positive as a double but becomes 0.
    if (!isUsableSpacing(float(spacing)))
        return;

    Candidates candidates(*mesh, placement, range, float(spacing));
    std::mt19937 engine(kSamplingSeed);
    candidates.drawOnFaces(faces, float(spacing), engine);
    out = candidates.select();
}

} // namespace zoSLC
