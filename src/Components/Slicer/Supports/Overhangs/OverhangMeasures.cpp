/*
 * Adds up the shadows that a mesh's downward triangles cast along the up direction. Both measures
 * share one loop and differ in the steepness they accept and in the weight of a triangle: the area
 * takes shadows as they are, while the volume first finds the lowest height and weighs by the
 * distance from it.
 */
#include "Slicer/Supports/Overhangs/OverhangMeasures.h"

#include "Slicer/Supports/Overhangs/PlacedSurface.h"

namespace zoSLC {
namespace {

using namespace hyLinear;
using Corners = std::array<Point, 3>;

constexpr double kThird = 0.333333;

// The sum of `weight(corners)` times the shadow's area, over the triangles whose normal has more
// than `minCosine` of straight down.
template <class Weight>
double sumShadows(const PlacedSurface& surface, const std::vector<NormalFlt>& faceNormals,
                  const Normal& up, double minCosine, Weight weight)
{
    const NormalFlt down(-up);
    double sum = 0;
    for (zoWFT::FaceID face : surface.mesh().triangles()) {
        // The comparison is strict, so that with a limit of 0 vertical walls stay out.
        if (dot(surface.normal(faceNormals[zoWFT::triangleIndex(face)]), down) > minCosine) {
            const Corners at = surface.corners(face);
            // The cross product is twice as long as the triangle's area, so its part along `up` is
            // twice the shadow. The factor 0.5 at the end makes up for that.
            sum += std::abs(dot(cross(at[1] - at[0], at[2] - at[0]), up)) * weight(at);
        }
    }
    return 0.5 * sum;
}

Plane basePlane(const PlacedSurface& surface, const hyGeom::TopoMesh* hull, const Normal& up)
{
    Range1d heights;
    if (hull) {
        for (const hyGeom::TopoMeshVertex& vertex : hull->vertices())
            heights.include(dot(Vector(vertex.position() * surface.transform()), up));
    }
    if (heights.isEmpty()) {
        for (zoWFT::VertexID vertex : surface.mesh().vertices())
            heights.include(dot(Vector(surface.position(vertex)), up));
    }
    return {Point(up * heights.min), up};
}

} // namespace

double computeOverhangArea(const zoWFT::Mesh* mesh, const AffineMatrixFlt& transform,
                           const std::vector<NormalFlt>& faceNormals,
                           const OverhangControls& controls)
{
    return sumShadows(PlacedSurface(*mesh, transform), faceNormals, controls.normal,
                      std::cos(controls.angle), [](const Corners&) { return 1.0; });
}

double computeOverhangVolume(const zoWFT::Mesh* mesh, const AffineMatrixFlt& transform,
                             const hyGeom::TopoMesh* hull,
                             const std::vector<NormalFlt>& faceNormals,
                             const OverhangControls& controls)
{
    const PlacedSurface surface(*mesh, transform);
    const Plane base = basePlane(surface, hull, controls.normal);
    return sumShadows(surface, faceNormals, controls.normal, 0, [&](const Corners& at) {
        const double heights =
            distance(at[0], base) + distance(at[1], base) + distance(at[2], base);
        // The 1 makes a triangle that lies at the base count nothing. Corners at heights 0, 3 and
        // 6 have a mean of 3 and so a weight of ln 4, about 1.39.
        return std::log(heights * kThird + 1);
    });
}

} // namespace zoSLC
