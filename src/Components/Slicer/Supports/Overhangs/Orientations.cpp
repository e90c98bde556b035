/*
 * Ranks up directions by how much a mesh would overhang in each. The list of candidates is
 * complete before the thread pool scores it, because each task writes to its own entry by index;
 * the sorted scores then give the order of the result. A separate helper measures a shape along an
 * axis and across it.
 */
#include "Slicer/Supports/Overhangs/Orientations.h"

#include "Keel/Thread/ThreadPool.h"
#include "Shapes/Spatial/Sampling.h"
#include "Shapes/Topo/ConvexHull.h"
#include "Slicer/Supports/Overhangs/OverhangMeasures.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace zoSLC {
namespace {

using namespace hyLinear;

constexpr double kLargeFaceShare = 0.0625; // of the hull's area
constexpr double kFavour = 1.5;

constexpr Vector kAxesAndDiagonals[] = {
    {1, 0, 0},  {-1, 0, 0}, {0, 1, 0},   {0, -1, 0}, {0, 0, 1},   {0, 0, -1},  {1, 1, 1},
    {1, 1, -1}, {1, -1, 1}, {1, -1, -1}, {-1, 1, 1}, {-1, 1, -1}, {-1, -1, 1}, {-1, -1, -1}};

struct Candidate {
    Vector up; // the diagonals are not unit vectors, and so never equal a favoured direction
    double score = 0;
    bool favoured = false;
};

// Not valid for a face whose corners lie on one line.
Normal faceNormal(const hyGeom::TopoMeshFace& face)
{
    const auto span = [](const hyGeom::TopoMeshEdge& edge) {
        return edge.end().position() - edge.start().position();
    };
    const std::vector<hyGeom::TopoMeshEdge> edges = face.edges();
    Normal normal;
    // The first two edges can be parts of one straight side. Their cross product is then zero, so
    // later edges are tried until one gives a direction.
    for (size_t i = 1; i < edges.size() && !normal.isValid(); ++i)
        normal = cross(span(edges[0]), span(edges[i]));
    return normal;
}

// The largest face first.
std::vector<Vector> largeFaceDirections(const hyGeom::TopoMesh& hull)
{
    std::multimap<double, Vector, std::greater<>> byArea;
    double total = 0;
    for (const hyGeom::TopoMeshFace& face : hull.faces()) {
        const Normal normal = faceNormal(face);
        if (!normal.isValid())
            continue;
        // The area vector is parallel to the normal, so one component is enough to get its length,
        // and the largest keeps the divisor away from zero. The 2 halves a vector twice as long as
        // the area.
        const int axis = dominantDimension(normal);
        const double area = face.areaVector()[axis] / (2 * normal[axis]);
        // Up is the reverse of the face's normal, which puts the face underneath: (0, 0, -1) gives
        // +z.
        byArea.emplace(area, -normal);
        total += area;
    }
    std::vector<Vector> directions;
    for (const auto& [area, up] : byArea) {
        // Areas only fall from here, so the first small one ends the list. A box of 1 by 1 by 10
        // has 42 in all: a side has 10/42 = 0.24 and stays, an end has 1/42 = 0.02 and goes.
        if (area / total < kLargeFaceShare)
            break;
        directions.push_back(up);
    }
    return directions;
}

std::vector<Candidate> listCandidates(const hyGeom::TopoMesh* hull, int sphereCount)
{
    const std::vector<Vector> onFaces = hull ? largeFaceDirections(*hull) : std::vector<Vector>();
    std::vector<Candidate> candidates;
    const auto add = [&](const auto& directions) {
        for (const Vector& up : directions) {
            // An axis that matches a large face is favoured too, not just the entry that the face
            // adds.
            const auto isSame = [&](const Vector& other) { return equivalent(up, other); };
            candidates.push_back(
                {up, 0,
                 isSame(Vector::unitZ) || std::any_of(onFaces.begin(), onFaces.end(), isSame)});
        }
    };
    add(kAxesAndDiagonals);
    add(onFaces);
    add(hyGeom::computeQuasiRandomSphereSampling(sphereCount));
    return candidates;
}

} // namespace

void sampleOrientationOverhangs(const zoWFT::Mesh* mesh, const hyGeom::TopoMesh* hull,
                                const std::vector<NormalFlt>& triangleNormals,
                                const AffineMatrix& placement, const OverhangControls& controls,
                                int sphereCount, std::vector<Normal>& out)
{
    std::vector<Candidate> candidates = listCandidates(hull, sphereCount);
    hyUtil::ThreadPool::get().forEach(candidates.size(), [&](size_t i) {
        Candidate& candidate = candidates[i];
        OverhangControls turned = controls;
        turned.normal = candidate.up;
        candidate.score =
            computeOverhangVolume(mesh, AffineMatrixFlt(placement), hull, triangleNormals, turned);
        // A favoured direction with a volume of 12 scores 8 and so beats another with 9.
        if (candidate.favoured)
            candidate.score /= kFavour;
    });
    std::stable_sort(candidates.begin(), candidates.end(), [](const auto& a, const auto& b) {
        return std::tie(a.score, a.favoured) < std::tie(b.score, b.favoured);
    });

    out.clear();
    for (const Candidate& candidate : candidates)
        out.emplace_back(candidate.up);
}

void extentOnAxis(const hyGeom::TopoMesh* topo, const Normal& axis, Range1d& extent, double& width)
{
    // One plane serves both measures: the distance from it is the position along the axis, and the
    // projection onto it is the shadow whose diameter is the width.
    const ParamPlane across(Plane(Point::origin, axis));
    std::vector<Point2> shadow;
    extent.setUnbounded();
    for (const hyGeom::TopoMeshVertex& vertex : topo->vertices()) {
        extent.include(across.eval(vertex.position()));
        shadow.push_back(projectParam(vertex.position(), across));
    }
    width = hyGeom::diameter(shadow);
}

} // namespace zoSLC
