/*
 * Collects the vertices, edges and areas of a placed mesh that need support. The constructor turns
 * the face normals to world space once, and each call then reuses them for the edge search and the
 * face test. Faces that point down steeply enough are grouped into connected sets, and sets that
 * are too small are dropped. Angles and heights are judged in world space but areas in mesh units,
 * so the area limit is converted instead of the mesh.
 */
#include "Slicer/Supports/Overhangs/DetectOverhangs.h"

#include "Slicer/Supports/Overhangs/EdgeMinima.h"
#include "Slicer/Supports/Overhangs/VertexMinima.h"
#include "Weft/Measures.h"

#include <algorithm>

namespace zoSLC {

using namespace hyLinear;

DetectOverhangs::DetectOverhangs(const zoWFT::Mesh* mesh, const std::vector<NormalFlt>& faceNormals,
                                 const AffineMatrix& transform)
    : m_surface(*mesh, transform), m_faceNormals(faceNormals)
{
    for (NormalFlt& normal : m_faceNormals)
        normal = m_surface.normal(normal);
}

void DetectOverhangs::operator()(const OverhangControls& controls, const Plane& plane,
                                 SupportRegions& regions) const
{
    regions.clear();
    regions.vertices = findVertexMinima(m_surface, controls.normal, plane);
    regions.edgeChains = findEdgeMinima(m_surface, m_faceNormals, controls);

    const zoWFT::Mesh* mesh = &m_surface.mesh();
    const float threshold = areaThreshold(controls.postRadius);
    for (zoWFT::FaceSet& faces :
         zoWFT::computeConnectedFaceSets(mesh, findOverhangFaces(controls, plane))) {
        // The swap takes the ids out of the temporary result without copying them.
        auto faceSet = hy::make<ConnectedFaceSet>();
        faceSet->initWithSwap(faces);
        // Strictly greater, so a set without any area is dropped even when the threshold is 0.
        if (faceSet->area(mesh) > threshold)
            regions.faceSets.push_back(std::move(faceSet));
    }
}

std::vector<zoWFT::FaceID> DetectOverhangs::findOverhangFaces(const OverhangControls& controls,
                                                              const Plane& plane) const
{
    const NormalFlt down(-controls.normal);
    // A face counts when its normal lies within this angle of straight down. The larger the angle,
    // the smaller the cosine and the more faces pass.
    const double minCosine = std::cos(controls.angle);
    const auto isAloft = [&](const Point& p) { return plane.eval(p) > controls.contactTol; };

    std::vector<zoWFT::FaceID> faces;
    for (zoWFT::FaceID face : m_surface.mesh().triangles()) {
        if (dot(m_faceNormals[zoWFT::triangleIndex(face)], down) <= minCosine)
            continue;
        const auto corners = m_surface.corners(face);
        // One corner above the tolerance is enough. Only a face that rests on the plane with all
        // its corners is left out.
        if (std::any_of(corners.begin(), corners.end(), isAloft))
            faces.push_back(face);
    }
    return faces;
}

// In mesh units, with the x scale standing for the whole scale.
float DetectOverhangs::areaThreshold(double postRadius) const
{
    // Without a post radius there is no size limit.
    if (postRadius <= 0)
        return 0;
    // A radius of 0.2 under a scale of 2 gives a side of 0.1 and a threshold of 0.01 in mesh
    // units.
    const float side = float(postRadius) / float(varnDecompose(m_surface.transform()).x);
    return side * side;
}

hy::Reference<SupportRegions> computeSupportRegions(const hyUtil::JSON&,
                                                    const hyUtil::JSON& settings,
                                                    const zoWFT::Mesh* mesh, const Range3d&,
                                                    const AffineMatrix& transform)
{
    OverhangControls controls;
    // Turns a wall's lean from the vertical into its normal's angle from straight down, in
    // radians. A tolerance of 60 degrees leaves 30: a wall leaning 70 degrees has its normal 20
    // degrees from down and counts as an overhang.
    controls.angle = kPi / 2 - settings["support_angle_tol"].get<double>();
    controls.contactTol = settings["support_contact_tol"].get<double>();
    controls.postRadius = settings["support_post_radius"].get<double>();

    auto regions = hy::make<SupportRegions>();
    const DetectOverhangs detect(mesh, zoWFT::triangleNormals(mesh), transform);
    detect(controls, Plane(Point::origin, Normal::unitZ), *regions);
    return regions;
}

} // namespace zoSLC
